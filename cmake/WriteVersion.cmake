# Writes the version header: the project's version and, in a git checkout,
# the commit (with "-dirty" for local changes). Run at every build, it
# rewrites the header only when the text changes, so nothing rebuilds in vain.
# In: VERSION, SOURCE_DIR, OUTPUT.
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12 --match=NONE
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set(text "#pragma once\n#define TANDREL_VERSION \"${VERSION}\"\n#define TANDREL_COMMIT \"${commit}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()

# HTTP, XML and JSON for the I/O services. XML and JSON types appear in the
# public headers (the app parses its documents with them), so they are public.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(rt_io PRIVATE PkgConfig::CURL PUBLIC PkgConfig::PUGIXML nlohmann_json::nlohmann_json)
target_compile_definitions(rt_io PRIVATE TANDREL_INSTALL_DIR="${TANDREL_INSTALL_DIR}")

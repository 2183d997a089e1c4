# MP3 decoding for Sound.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
target_link_libraries(rt_media PRIVATE PkgConfig::MPG123)

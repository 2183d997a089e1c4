# MP3 decoding for Sound.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
target_link_libraries(rt_media PRIVATE PkgConfig::MPG123)
# MP3 encoding of the parent's recordings.
pkg_check_modules(MP3LAME REQUIRED IMPORTED_TARGET lame)
target_link_libraries(rt_media PRIVATE PkgConfig::MP3LAME)

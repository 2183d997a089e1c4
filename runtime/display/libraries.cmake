# fontconfig: the pictures' text is told of the app's own font folder only.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(rt_display PRIVATE PkgConfig::FONTCONFIG)

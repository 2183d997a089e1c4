// Linked into every program of the sanitizer build, so the checks behave the
// same under ctest, scripts/test.sh or by hand. The environment's
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still override these.

extern "C" {

// intercept_tls_get_addr=0: the runtimes of GCC 12 and clang 14 take a
// thread's block of a dlopen'd library's thread-locals that starts 16 bytes
// past a page boundary for one with a glibc header older than 2.25 in front,
// and keep the two words before it as the block's place and size. glibc 2.36
// has no such header; the words are the sanitizer's own heap bookkeeping, so
// the leak check at exit scans a made-up range and its tracer dies of signal
// 11. LLVM (loaded with Mesa's software driver) has such thread-locals; its
// 24-byte block lands on that offset about once in 256 allocations, which is
// the crash seen by chance at the end of GL tests. Without the interceptor
// the check misses nothing: for a block of this glibc it records no range.
const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0";
}

// Which suppressions matched is no finding; saying so would end up in the
// standard error that the command-line checks read.
const char* __lsan_default_options() { return "print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// The graphics stack unloads its driver at exit; a leak report would then
// name only "<unknown module>" and escape the suppressions by library name
// below. Libraries stay loaded for the life of a checked program instead.
int dlclose(void*) { return 0; }

// Allocations that the system's graphics, font and desktop libraries keep for
// the life of the process; none of them is ours.
const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\n"
           "leak:libGL.so\n"
           "leak:libEGL\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libSDL2\n"
           "leak:libfontconfig\n"
           "leak:libglib\n"
           "leak:libgobject\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libpango\n"
           "leak:librsvg\n"
           "leak:libharfbuzz\n"
           "leak:libfreetype\n"
           "leak:libSDL2_ttf\n";
}

} // extern "C"

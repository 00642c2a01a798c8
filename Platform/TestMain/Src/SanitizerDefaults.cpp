// Defaults the sanitizer runtimes read at start-up, before main; options set
// in the environment (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) still win.
// Defined in every build: without a sanitizer nothing calls them.

extern "C" {

// intercept_tls_get_addr=0: the leak checker's tracer crashes reading the
// dynamic thread-local blocks it recorded through __tls_get_addr for
// libraries loaded by name; without the interception it finds the same leaks.
const char* __asan_default_options() {
    return "check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:"
           "detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Only the process-lifetime caches of the font stack: the patterns and font
// sets pango's font map keeps are allocated by fontconfig and never freed, by
// design. Our code does not call fontconfig itself, so a surface, layout or
// font description it leaks (allocated by cairo, pango or glib) still shows.
const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

}  // extern "C"

// In the sanitizer build only: the window tests keep every shared library they load
// until the process ends. The GL driver and the sound stack are loaded and unloaded by
// SDL; memory they keep for the life of the process is reported by LeakSanitizer at
// exit, and once unloaded its stacks only read "<unknown module>", so the system-library
// suppressions (scripts/lsan.supp) could not name them. Keeping the libraries mapped
// leaves nothing of ours hidden: a leak in our code still has our frames.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) { return 0; }
#endif

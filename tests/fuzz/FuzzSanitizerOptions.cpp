// The AddressSanitizer settings every fuzz target starts with (ASAN_OPTIONS still overrides them).
// Freed memory is held back for a while to catch its later use; by default that is 256 MB, half
// of the 512 MB a target may take (-rss_limit_mb=512), so the limit would measure the quarantine
// more than the decoders: 64 MB of it keeps use-after-free detection for the few inputs before.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=64";
}

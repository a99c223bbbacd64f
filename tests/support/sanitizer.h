#pragma once
// Whether the test runs in the AddressSanitizer build. Its allocator keeps freed memory in
// quarantine and adds shadow memory and red zones, so figures of peak memory or of how the
// allocator hands out blocks say nothing there; such tests measure in the normal build only.
namespace qor::test {
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPodSanitizerem = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPodSanitizerem = true;
#else
inline constexpr bool kPodSanitizerem = false;
#endif
#else
inline constexpr bool kPodSanitizerem = false;
#endif
} // namespace qor::test

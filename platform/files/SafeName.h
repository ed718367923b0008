#pragma once

#include <string>
#include <string_view>

namespace platform {

// The one file name for anything named after a URL or a text from the server. It drops the query
// and fragment, keeps the readable part of the last path segment (letters, digits, ".", "_", "-";
// each run of other characters becomes one "_"), and adds the first 16 hexadecimal digits of a
// hash of the whole input before a short extension: "https://x/img/photo.jpg?v=2" ->
// "photo_<16 hex digits>.jpg". The name is never "", "." or "..", never starts with ".", holds no
// separator, is at most kMaxSafeNameLength bytes long, and two different inputs give two different
// names. The same input always gives the same name, so a cached file is found again.
std::string safeFileName(std::string_view urlOrText);
inline constexpr std::size_t kMaxSafeNameLength = 80;

}  // namespace platform

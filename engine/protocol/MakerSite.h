#pragma once

#include <QUrl>

// The maker's web site, where both programs find the newest published build and the downloads
// page. Its base address (scheme, host, port) is one setting: the environment variable
// VORKAST_SITE_URL, for example "https://example.org" or "http://127.0.0.1:8080"; without it, or
// when it is not an http or https address with a host, the placeholder "https://vorkast.invalid",
// which never resolves, so that no request leaves the machine until the real host is set.
namespace MakerSite {

inline constexpr char BASE_URL_VARIABLE[] = "VORKAST_SITE_URL";
inline constexpr char PLACEHOLDER_BASE_URL[] = "https://vorkast.invalid";
inline constexpr char MANIFEST_PATH[] = "/assets/firmware/version.json";
inline constexpr char DOWNLOADS_PATH[] = "/docs/en/downloads.html";

// Only the scheme, host and port of the setting are kept.
QUrl baseUrl();
QUrl manifestUrl();
QUrl downloadsUrl();

} // namespace MakerSite

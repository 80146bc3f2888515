#pragma once
// The maker's addresses the program shows or opens, kept in one place.

namespace gui {

inline constexpr const char* kMakerHomePage = "https://www.velmora.example/corvexa";
inline constexpr const char* kMakerNewVersionPage = "https://www.velmora.example/corvexa/news";
inline constexpr const char* kMakerOrderPage = "https://www.velmora.example/corvexa/order";
inline constexpr const char* kMakerSupportMail = "support@velmora.example";

}  // namespace gui

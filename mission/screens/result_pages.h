#pragma once
// The deployment settings (config/deployment.json) holding the pages the result screens open.

#include <string_view>

namespace Vornhollow::ResultPages {

inline constexpr std::string_view DeveloperPage = "resultDeveloperPage"; // the publisher in the store
inline constexpr std::string_view StorePage = "resultStorePage";         // this game in the store
inline constexpr std::string_view SocialPage = "resultSocialPage";       // the publisher's social page
inline constexpr std::string_view MoreGamesPage = "failMoreGamesPage";   // the fail screen's More

} // namespace Vornhollow::ResultPages

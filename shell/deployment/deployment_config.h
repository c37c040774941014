#pragma once
// Deployment settings (the web addresses the buttons open) read from a JSON file, which the
// program sets as the default (its content's config/deployment.json):
//   {"mainMenuRatePage": "https://...", "rateQuestionStorePage": "https://...", ...}
// The file is read once, on first use. VORNHOLLOW_DEPLOYMENT names another file.

#include <filesystem>
#include <string>
#include <string_view>

namespace Vornhollow {

class DeploymentConfig {
public:
    // The text setting under key; empty, with an error in the log naming the file and the
    // key, when the file cannot be read or the key is missing or not text.
    static std::string get(std::string_view key);

    // Reads the settings from this file from now on, afresh (empty: back to the default).
    static void setPath(const std::filesystem::path& file);
    // The file read when neither setPath nor VORNHOLLOW_DEPLOYMENT names one.
    static void setDefaultPath(const std::filesystem::path& file);
    static std::filesystem::path path();
};

// The keys the shell reads.
namespace DeploymentKeys {
inline constexpr std::string_view MainMenuRatePage = "mainMenuRatePage";
inline constexpr std::string_view RateQuestionStorePage = "rateQuestionStorePage";
inline constexpr std::string_view PrivacyPolicyPage = "privacyPolicyPage";
} // namespace DeploymentKeys

// Opens the page named by a deployment setting through the engine's safe opener.
void openDeploymentPage(std::string_view key);

} // namespace Vornhollow

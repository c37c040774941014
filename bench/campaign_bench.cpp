// The whole thirty-level campaign, as `vornhollow campaign` plays it: the logo scene, the menus
// and the shop, every level with the kit's bot on the player, the result screens. Wall time, one
// run (goal: 60 s).
#include "app/campaign.h"
#include "shell/deployment/deployment_config.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

void BM_WholeCampaign(benchmark::State& state) {
    Vornhollow::DeploymentConfig::setDefaultPath(std::filesystem::path(VH_SOURCE_DIR) / "config" /
                                                 "deployment.json");
    for (auto _ : state) {
        std::FILE* quiet = std::fopen("/dev/null", "w");
        const int code = vornhollow::app::runCampaignCommand({}, VH_SOURCE_DIR, quiet);
        std::fclose(quiet);
        if (code != 0) state.SkipWithError("the campaign was not won; run `vornhollow campaign` to see why");
    }
}
BENCHMARK(BM_WholeCampaign)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

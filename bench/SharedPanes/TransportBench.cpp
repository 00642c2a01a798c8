// One player position message through the transport bar: the bar checks the
// player, formats the position and the end and updates its time display.
#include <benchmark/benchmark.h>

#include <memory>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "SharedPanes/TransportView.h"
#include "Tesk/Player.h"
#include "Tuvex/Application.h"
#include "Tuvex/WindowImpl.h"
#include "Varn/PlayerMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace {

class BenchApplication : public Tuvex::Application {
public:
    explicit BenchApplication(bool quick) : Tuvex::Application(u"TransportBench", 0), mQuick(quick) {}
    // Answers from the constructor's flag, so the mode stays the same for a whole run of the
    // benchmark.
    bool IsQuickMode() const override { return mQuick; }

private:
    bool mQuick;
};

void PositionMessage(benchmark::State& state) {
    const bool quick = state.range(0) != 0;
    BenchApplication application(quick);
    BE::Testing::ProjectBuilder builder("V1: A[0,600)\nA1: a[0,600)");
    Dravo::SetProject(builder.Project());
    Dravo::SetActiveSequence(builder.Sequence());
    Tuvex::WindowImpl host;
    host.CreateTopLevel("Host", Tuvex::Rect(0, 0, 1000, 60));
    {
        // The inner scope ends the bar's life before the host window is destroyed and before the
        // sequence and project are cleared.
        WCV::TransportView bar(nullptr);
        bar.Create(&host, Tuvex::Rect(0, 0, 1000, 42));
        const auto& player = bar.GetPlayer();
        const auto station = player->GetStationID();
        const auto id = player->GetPlayerID();
        std::int64_t frame = 0;
        for (auto _ : state) {
            // The counter wraps at 10000, so positions run from 0 to 9999 / 25 = 399.96 seconds
            // and stay inside the 600-second clips. Neighbouring messages differ by at least 0.04
            // seconds, so the bar is not sent the same position twice in a row.
            const auto position = BE::Testing::Seconds(double(frame++ % 10000) / 25.0);
            bar.ListenToMessage(Varn::PlayerPositionChangedMessage(position, id, 0));
        }
        (void)station;
    }
    host.Destroy();
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
    Tesk::SequencePlayer::ReleaseAll();
}
// Registers two runs, quick mode (1) first, then without it (0).
BENCHMARK(PositionMessage)->Arg(1)->ArgName("quick")->Arg(0);

}  // namespace

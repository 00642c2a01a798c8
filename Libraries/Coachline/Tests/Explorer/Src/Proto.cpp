/*
 * Walks the guided edits of the workflow table one after the other, letting each session's
 * follower make the moves, and prints the steps, moves and modal windows met on the way. The
 * output is a log to read: the one assertion is that a session gets ready, while a loop or a stuck
 * step is printed and ends that edit's walk.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <ctime>
#include "CoachMarks/GEWorkflowTable.h"
#include "GuidedEditExplorer/Screen.h"
#include "GuidedEditExplorer/Session.h"
namespace {
// Processor time of the whole process, so time spent sleeping does not count.
double Cpu() { timespec t; clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t); return t.tv_sec + t.tv_nsec / 1e9; }
TEST(Proto, Follow) {
    for (const auto& e : GE::GetGEWorkflowTable()) {
        if (const char* f = getenv("PROTO_EDIT"); f && std::string(e.className) != f) continue;
        double c0 = Cpu();
        GEW::Explorer::Session s(e.commandID);
        ASSERT_TRUE(s.IsReady()) << s.GetError();
        std::printf("=== %s boot %.2f\n", std::string(e.className).c_str(), Cpu() - c0);
        std::uint32_t prev = 0;
        // Counts passes in a row on an unchanged step: the ninth repeat is reported as a loop, and
        // 120 passes end the walk in any case.
        int same = 0; for (int i = 0; i < 120; ++i) {
            auto st = GEW::Explorer::ReadStep();
            if (st.step != prev) { if (getenv("PROTO_TEXT")) std::printf("   text: %s\n", st.description.c_str()); auto* f = GEW::Explorer::Framed(); std::printf("%u '%s' next=%d framed=%s\n", st.step, st.heading.c_str(), st.next, f ? GEW::Explorer::NameOf(f).c_str() : "-"); prev = st.step; same = 0; } else if (++same > 8) { std::printf("   LOOP\n"); break; }
            if (st.last || st.step == 0) break;
            // A failed move is tried once more after the editor has advanced by 3000; only a
            // second failure ends the walk.
            if (!s.GetFollower().Move()) { std::printf("   failed: %s\n", s.GetFollower().LastMove().c_str()); s.Editor().Advance(3000); auto* f = GEW::Explorer::Framed(); std::printf("   after 3s framed=%s tip=%d,%d\n", f ? GEW::Explorer::NameOf(f).c_str() : "-", GEW::Explorer::ArrowTip().x, GEW::Explorer::ArrowTip().y); if (s.GetFollower().Move()) { std::printf("   move after wait: %s\n", s.GetFollower().LastMove().c_str()); continue; } std::printf("   STUCK: %s / %s\n", GEW::Explorer::StrandedWhy().c_str(), s.GetFollower().LastMove().c_str()); break; }
            std::printf("   move: %s\n", s.GetFollower().LastMove().c_str());
            if (getenv("PROTO_MOVIE")) std::printf("   movie: %s\n", s.Editor().Describe().c_str());
            for (auto& m : s.GetDesk().TakeSeen()) { std::printf("   modal %s:", m.role.c_str()); for (auto& c : m.controls) std::printf(" [%s]", c.c_str()); std::printf("\n"); }
        }
        std::printf("   cpu %.2f last=%d\n", Cpu() - c0, GEW::Explorer::ReadStep().last);
    }
}
}

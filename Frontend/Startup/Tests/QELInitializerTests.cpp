/*
 * Checks what constructing a Startup::QELInitializer sets up and what is left once it has gone.
 * The fixture points the common and per-user application data folders into a temporary folder, so
 * the tests do not depend on the machine's own settings. Each test then compares process-wide
 * state, such as the localizer, the parser factory and the OLE count, around the initializer's
 * life: in a normal run, with a failing OLE start and with an exception thrown during
 * construction.
 */
#include <gtest/gtest.h>

#include "QELInitializer.h"
#include "TestFolder.h"
#include "Win/Ole.h"
#include "Win/ShellFolders.h"
#include "qelcore/config/ClientIdentity.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/locale/Locale.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/xml/ParserFactory.h"

namespace {

class QELInitializerTest : public testing::Test {
protected:
    // Both override paths are built from the folder member, which is initialised before this body
    // runs.
    QELInitializerTest() : folder("qelinit") {
        Win::SetSpecialFolderOverride(CSIDL_COMMON_APPDATA, qelcore::utility::UTF8to16(folder / "common"));
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, qelcore::utility::UTF8to16(folder / "user"));
    }
    // The overrides, the simulated OLE failure and the check hook outlast a single test, so they
    // are reset here or the next test would inherit them.
    ~QELInitializerTest() override {
        Win::ResetSpecialFolderOverrides();
        Win::SetOleInitializeFailure(false);
        Startup::SetInitializationCheckForTesting(nullptr);
    }
    TestFolder folder;
};

TEST_F(QELInitializerTest, ConfiguresThePlatformForItsLifetime) {
    // Kept for comparison: the localizer must differ while the initializer lives and be this same
    // pointer again afterwards.
    qelcore::config::Localizer* const before = qelcore::config::Localizer::Get();
    {
        Startup::QELInitializer initializer;
        EXPECT_EQ(qelcore::config::GetClientName(), u"Vantrelle Mirovel");
        EXPECT_EQ(qelcore::config::GetCompanyName(), u"Quendor");
        EXPECT_EQ(qelcore::config::GetClientVersion(), qelcore::config::GetClientInternalVersion());
        EXPECT_EQ(qelcore::config::GetSuiteClientFamily(), u"MIROVEL");
        EXPECT_EQ(qelcore::config::GetSAPCode(), u"VOSK");
        EXPECT_NE(qelcore::config::ErrorManager::Get(), nullptr);
        EXPECT_NE(qelcore::config::Localizer::Get(), before);
        ASSERT_NE(qelcore::xml::GetParserFactory(), nullptr);
        EXPECT_TRUE(qelcore::Locale::IsInitialized());
        EXPECT_EQ(Win::GetOleInitializeCount(), 1);
        // No dictionary anywhere: every text is its English default.
        EXPECT_EQ(qelcore::config::Localizer::Get()->Localize("$$$/Test/Key=Default text"), u"Default text");
        // A default is the source's UTF-8, read once: not "Rotate 90Â° Right".
        EXPECT_EQ(qelcore::config::Localizer::Get()->Localize("$$$/Test/Rotate=Rotate 90\xC2\xB0 Right"),
                  u"Rotate 90\u00B0 Right");
    }
    EXPECT_EQ(qelcore::config::ErrorManager::Get(), nullptr);
    EXPECT_EQ(qelcore::config::Localizer::Get(), before);
    EXPECT_EQ(qelcore::xml::GetParserFactory(), nullptr);
    EXPECT_EQ(Win::GetOleInitializeCount(), 0);
}

TEST_F(QELInitializerTest, FailedOleIsReportedAndInitialisationGoesOn) {
    Win::SetOleInitializeFailure(true);
    {
        // Declared before the initializer so that it is already recording when the constructor
        // reports the failure.
        qelcore::testing::ContractRecorder recorder;
        Startup::QELInitializer initializer;
        EXPECT_NE(qelcore::xml::GetParserFactory(), nullptr);
        const auto reports = recorder.Reports();
        // An ASSERT rather than an EXPECT, because the next line would read past the end of an
        // empty list.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].condition, "SUCCEEDED(oleInitializeResult)");
    }
    EXPECT_EQ(Win::GetOleInitializeCount(), 0);  // uninitialised even after the failure
}

TEST_F(QELInitializerTest, AThrowingConfigurationWithdrawsEverything) {
    Startup::SetInitializationCheckForTesting([] { throw std::runtime_error("platform refused"); });
    qelcore::config::Localizer* const before = qelcore::config::Localizer::Get();
    // No initializer object results from this, so the checks below show that a failed construction
    // leaves nothing installed.
    EXPECT_THROW(Startup::QELInitializer(), std::runtime_error);
    EXPECT_EQ(qelcore::config::ErrorManager::Get(), nullptr);
    EXPECT_EQ(qelcore::config::Localizer::Get(), before);
    EXPECT_EQ(qelcore::xml::GetParserFactory(), nullptr);
    EXPECT_EQ(Win::GetOleInitializeCount(), 0);
}

}  // namespace

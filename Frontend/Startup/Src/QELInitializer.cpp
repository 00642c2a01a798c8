/*
 * Brings up the process-wide platform services the editor runs on and takes them down again. The
 * constructor sets the client's identity, registers the error manager, starts OLE, hands over the
 * XML parser factory, loads the dictionaries and then registers the localizer and initializes the
 * locale. The destructor and a failed constructor both go through TearDown, which withdraws the
 * registrations before it destroys the objects behind them.
 */
#include "QELInitializer.h"

#include <cstdio>
#include <functional>
#include <string>

#include "Kasp/Language.h"
#include "Kasp/PathUtils.h"
#include "Plov/Plov.h"
#include "Win/Ole.h"
#include "qelcore/config/ClientIdentity.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/filesupport/Dir.h"
#include "qelcore/locale/Locale.h"
#include "qelcore/utility/UTF.h"
#include "qelcore/xml/ParserFactory.h"

#include "Localizer.h"

namespace Startup {

using qelcore::utility::AsciiToUTF16;
using qelcore::utility::PlatformString;

namespace {

const PlatformString kLocaleFolderName = u"locale";
const PlatformString kDictionariesFolderName = u"Dictionaries";

// Errors reported through the platform end up on standard error: the editor
// has no console of its own, and the UI shows its own error boxes.
class StartupErrorManager final : public qelcore::config::ErrorManager {
public:
    void ReportError(const std::string& errorText) override {
        const std::string text =
            qelcore::utility::UTF16to8(qelcore::config::Localizer::Get()->Localize(errorText.c_str()));
        std::fprintf(stderr, "Error: %s\n", text.c_str());
    }
};

using EditorLocalizer = FE::Localizer;

std::function<void()>& InitializationCheck() {
    static std::function<void()> check;
    return check;
}

}  // namespace

// The check runs as the constructor's last step, so one that throws exercises the teardown of a
// fully built initializer. It stays set until replaced; an empty function switches it off.
void SetInitializationCheckForTesting(std::function<void()> check) { InitializationCheck() = std::move(check); }

QELInitializer::QELInitializer() {
    try {
        qelcore::config::SetClientName(AsciiToUTF16("Vantrelle Mirovel"));
        qelcore::config::SetCompanyName(AsciiToUTF16("Quendor"));
        qelcore::config::SetClientVersion(AsciiToUTF16(Plov::GetApplicationVersion()));
        qelcore::config::SetClientInternalVersion(AsciiToUTF16(Plov::GetApplicationVersion()));
        qelcore::config::SetClientBuildNumber(AsciiToUTF16(Plov::GetApplicationBuild()));
        qelcore::config::SetSuiteClientFamily(AsciiToUTF16("MIROVEL"));
        qelcore::config::SetSAPCode(AsciiToUTF16("VOSK"));

        mErrorManager = std::make_unique<StartupErrorManager>();
        mNewHandlerInitializer = std::make_unique<qelcore::config::ErrorManager::NewHandlerInitializer>();
        auto localizer = std::make_unique<EditorLocalizer>();
        EditorLocalizer& editorLocalizer = *localizer;
        mLocalizer = std::move(localizer);
        qelcore::config::ErrorManager::Set(mErrorManager.get());

        const PlatformString appFolder = qelcore::filesupport::Dir::AppDir().FullPath();
        std::unique_ptr<qelcore::xml::ParserFactory> parserFactory = std::make_unique<qelcore::xml::MSXMLParserFactory>();

        const HRESULT oleInitializeResult = OleInitialize(nullptr);
        mOleInitialized = true;  // balanced even when it failed, as OLE expects
        // A failed OLE start does not end the constructor. The trap needs both a true result from
        // the dialog and an attached debugger, since without a debugger it would kill the process.
        if (!SUCCEEDED(oleInitializeResult)) {
            if (qelcore::debug::BreakAfterAssertDialog("SUCCEEDED(oleInitializeResult)", __FILE__,
                                                       "Startup::QELInitializer::QELInitializer") &&
                qelcore::debug::IsDebuggerAttached()) {
                __builtin_trap();
            }
        }
        qelcore::xml::SetParserFactory(parserFactory);
        parserFactory.reset();  // whatever the platform handed back (normally nothing)

        // Both loads add to one dictionary and their results are ignored: where no file is found,
        // texts keep their defaults.
        editorLocalizer.LoadDictionary(appFolder);
        const PlatformString separator = Kasp::PathUtils::GetPathSeparator();
        // For a language string "xx" this is the application's versioned data folder followed by
        // locale, xx and Dictionaries. LoadDictionary looks below it for Dictionaries, xx,
        // zdictionary.dat first, and for zdictionary.dat directly in it second.
        const PlatformString userDictionaries = EditorLocalizer::GetUserDataFolder(true, true) + kLocaleFolderName +
                                                separator + Kasp::GetLanguageString() + separator +
                                                kDictionariesFolderName + separator;
        editorLocalizer.LoadDictionary(userDictionaries);
        qelcore::config::Localizer::Set(mLocalizer.get());
        qelcore::Locale::Initialize(Kasp::GetLanguageString(), qelcore::filesupport::Dir(PlatformString()));

        if (InitializationCheck()) InitializationCheck()();
    } catch (...) {
        // Nothing registered with the platform may outlive the objects behind it.
        TearDown();
        // An object whose constructor throws gets no destructor call, which is why the handler has
        // to run TearDown itself before passing the exception on.
        throw;
    }
}

QELInitializer::~QELInitializer() { TearDown(); }

void QELInitializer::TearDown() noexcept {
    std::unique_ptr<qelcore::xml::ParserFactory> withdrawn;
    qelcore::xml::SetParserFactory(withdrawn);
    if (mOleInitialized) {
        OleUninitialize();
        mOleInitialized = false;
    }
    // Cleared only while the registered object is still this one, so a manager that other code has
    // set since stays in place.
    if (qelcore::config::ErrorManager::Get() == mErrorManager.get()) qelcore::config::ErrorManager::Set(nullptr);
    if (qelcore::config::Localizer::Get() == mLocalizer.get()) qelcore::config::Localizer::Set(nullptr);
    withdrawn.reset();
    // Reverse order of creation: the new-handler object goes while the error manager still exists.
    mLocalizer.reset();
    mNewHandlerInitializer.reset();
    mErrorManager.reset();
}

}  // namespace Startup

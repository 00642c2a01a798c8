/*
 * Turns localizable text into display strings and collects reported errors. Localize asks the
 * installed Localizer or, with none set, a built-in one that calls DefaultLocalize. ThrowError
 * throws nothing itself: it logs the text, then tells the ErrorManager if there is one. Both
 * installed objects are held as bare pointers, so they must outlive their use.
 */
#include <atomic>
#include <cstring>

#include "qelcore/config/ErrorManager.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/utility/UTF.h"

namespace qelcore::config {

namespace {
class DefaultLocalizer final : public Localizer {
public:
    utility::PlatformString Localize(const char* text) override { return DefaultLocalize(text); }
};
std::atomic<Localizer*> gLocalizer{nullptr};
std::atomic<ErrorManager*> gErrorManager{nullptr};

testing::Recorder<std::string>& GetErrorLog() {
    static auto* log = new testing::Recorder<std::string>();  // outlives static objects that report
    return *log;
}
}  // namespace

utility::PlatformString DefaultLocalize(const char* text) {
    if (!text) return {};
    std::string_view s(text);
    // "($$$/Menu/Open=Open file)" loses its parentheses here and comes out as "Open file", the
    // part after the first "=".
    if (s.starts_with("($$$")) {
        s.remove_prefix(1);
        if (s.ends_with(")")) s.remove_suffix(1);
    }
    const auto eq = s.find('=');
    // Converts the untouched text, so "($$$/Menu/Open)", which has no "=", keeps its parentheses.
    if (!s.starts_with("$$$") || eq == std::string_view::npos) return utility::UTF8to16(text);
    return utility::UTF8to16(s.substr(eq + 1));
}

utility::PlatformString Localize(const char* text) { return text ? Localizer::Get()->Localize(text) : utility::PlatformString(); }

Localizer* Localizer::Get() {
    static DefaultLocalizer fallback;
    Localizer* l = gLocalizer.load(std::memory_order_acquire);
    return l ? l : &fallback;
}

void Localizer::Set(Localizer* localizer) { gLocalizer.store(localizer, std::memory_order_release); }

ErrorManager* ErrorManager::Get() { return gErrorManager.load(std::memory_order_acquire); }
void ErrorManager::Set(ErrorManager* manager) { gErrorManager.store(manager, std::memory_order_release); }

void ThrowError(const std::string& errorText) {
    // Logged first, so the error is on record whatever the manager does with it.
    GetErrorLog().Append(errorText);
    if (ErrorManager* m = ErrorManager::Get()) m->ReportError(errorText);
}

testing::Recorder<std::string>& GetReportedErrorRecorder() { return GetErrorLog(); }

std::vector<std::string> GetReportedErrors() { return GetErrorLog().Snapshot(); }

void ClearReportedErrors() { GetErrorLog().Clear(); }

}  // namespace qelcore::config

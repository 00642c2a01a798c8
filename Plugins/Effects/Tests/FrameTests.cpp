// What the effect plug-ins share: their Proptag, string tables, global
// setup and setdown, parameter setup and failure paths, through the host.
#include <gtest/gtest.h>

#include <cstring>

#include "EffectTestSupport.h"

using EffectHost::Host;
using EffectTest::LoadPlugin;
using EffectTest::ProptagWriter;

namespace {

// Builds the whole expected resource, so the order of the Property calls matters as much as their
// values. The flag properties are left out entirely, not written as 0, when a plug-in has none.
std::vector<std::uint8_t> ExpectedProptag(const std::string& name, const std::string& category,
                                          const char (&entryKey)[5], const std::string& entry, bool globalFlags,
                                          bool globalFlags2, const std::string& matchName) {
    // Eight properties come before the optional flags and two after, giving 12, 11 and 10 for the
    // three plug-ins. A property added below must be counted here too.
    ProptagWriter w(8 + (globalFlags ? 1 : 0) + (globalFlags2 ? 1 : 0) + 2);
    w.Property("kind", ProptagWriter::Code("xKND"));
    // Pascal and CString pad inside their data, so their padding counts towards the recorded
    // length.
    w.Property("name", ProptagWriter::Pascal(name));
    w.Property("catg", ProptagWriter::Pascal(category));
    w.Property(entryKey, ProptagWriter::CString(entry));
    w.Property("xPVR", ProptagWriter::Number(2));
    w.Property("xSVR", {13, 0, 16, 0});
    // The same value that GlobalSetup must report as its version, checked in
    // GlobalSetupAndSetdown.
    w.Property("xVER", ProptagWriter::Number(0x80000));
    // Two data bytes are recorded as length 2; Property then adds two zero bytes to reach a
    // multiple of four.
    w.Property("xINF", {0, 0});
    if (globalFlags) w.Property("xGLO", ProptagWriter::Number(0x8040));
    if (globalFlags2) w.Property("xGL2", ProptagWriter::Number(0x20));
    w.Property("xMNA", ProptagWriter::Pascal(matchName));
    w.Property("xFLG", ProptagWriter::Number(8));
    return w.Bytes();
}

// Compares each plug-in's resource with independently written bytes, then checks the values parsed
// from it. A failure in only the second kind of check points to the parsing rather than to the
// resource.
TEST(EffectFrame, ProptagBytesAreTheDocumentedOnes) {
    const auto chroma = LoadPlugin("ChromaCut");
    const auto hue = LoadPlugin("HueBoost");
    const auto mask = LoadPlugin("ZoneVeil");
    ASSERT_TRUE(chroma && hue && mask);
    EXPECT_EQ(mask->ResourceBytes(),
              ExpectedProptag("$$$/Pelvane/RavoFilters/RavoEffectMasking/Name=Mask",
                              "$$$/Pelvane/FiltersAndEffects/Category/Keying=Keying", "wx86", "EffectMain", true, true,
                              "QNDR Effect Masking"));
    // Byte 6 is the low byte of the property count, after a 16-bit and a 32-bit field.
    EXPECT_EQ(mask->ResourceBytes()[6], 12);
    EXPECT_EQ(mask->Info().entryKey, EffectFourCC("wx86"));
    EXPECT_EQ(mask->Info().globalFlags2, 0x20u);
    EXPECT_EQ(chroma->ResourceBytes(),
              ExpectedProptag("$$$/Pelvane/RavoFilters/RavoGreenScreenKey/Name=Green Screen Key",
                              "$$$/Pelvane/FiltersAndEffects/Category/Keying=Keying", "8664", "main", true, false,
                              "QNDR Legacy Key GreenScreen"));
    EXPECT_EQ(hue->ResourceBytes(),
              ExpectedProptag("$$$/Pelvane/RavoFilters/RavoVibrance/Name=Vibrance",
                              "$$$/Pelvane/FiltersAndEffects/Category/ColorCorrection=Color Correction", "8664",
                              "EffectMain", false, false, "QNDR Vibrance"));
    // Spot checks of the layout, read straight from the bytes.
    const auto& b = chroma->ResourceBytes();
    EXPECT_EQ(b[6], 11);
    EXPECT_EQ(hue->ResourceBytes()[6], 10);
    // Codes are stored last character first, so "kind" reads as "dnik".
    EXPECT_EQ(std::string(b.begin() + 14, b.begin() + 18), "dnik");  // first property's key at byte 10 + 4
    // The key ends at byte 18; a zero word and the length take eight more, so the data starts at
    // 26.
    EXPECT_EQ(std::string(b.begin() + 26, b.begin() + 30), "DNKx");
    EXPECT_EQ(chroma->Info().entryPoint, "main");
    EXPECT_EQ(hue->Info().entryPoint, "EffectMain");
    EXPECT_EQ(chroma->Info().globalFlags, 0x8040u);
    EXPECT_EQ(hue->Info().globalFlags, 0u);
    EXPECT_EQ(chroma->Info().matchName, "QNDR Legacy Key GreenScreen");
}

// One plug-in's expected table. The count covers entry 0, the texts and the closing marker, so
// five texts give 7 and one text gives 3.
struct StringTableCase {
    const char* plugin;
    std::int32_t count;
    std::string about;               // entry 0 up to its notice
    std::vector<std::string> texts;  // entries 1..
};

TEST(EffectFrame, StringTablesEndWithTheMarkerEntry) {
    const StringTableCase cases[] = {
        {"ChromaCut", 7, "$$$/Pelvane/RavoFilters/RavoGreenScreenKey/0000=GreenScreenKey...^n",
         {"$$$/Pelvane/RavoFilters/RavoGreenScreenKey/kStrThresholdLabelText=Threshold",
          "$$$/Pelvane/RavoFilters/RavoGreenScreenKey/kStrCutoffLabelText=Cutoff",
          "$$$/Pelvane/RavoFilters/RavoGreenScreenKey/kStrSmoothingLabelText=Smoothing",
          "$$$/Pelvane/RavoFilters/RavoGreenScreenKey/kStrSmoothingPopupText=None|Low|High",
          "$$$/Pelvane/RavoFilters/RavoGreenScreenKey/kStrMaskOnlyLabelText=Mask Only"}},
        {"HueBoost", 3, "$$$/Pelvane/RavoFilters/RavoVibrance/0000=Vibrance...^n", {"$$$/Pelvane/RavoFilters/RavoVibrance/kStrVibranceLabelText=Vibrance"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plugin);
        Host host(LoadPlugin(c.plugin));
        ASSERT_EQ(host.GlobalSetup(), kErrNone);
        const EffectStringTable* table = host.OpenedStringTable();
        ASSERT_TRUE(table);
        EXPECT_STREQ(table->tag, "FX");
        ASSERT_EQ(table->count, c.count);
        const std::string about = table->entries[0].text;
        // rfind from position 0 is a prefix test; the size check below then asks for some further
        // text after the prefix, whatever it says.
        EXPECT_EQ(about.rfind(c.about, 0), 0u) << about;
        EXPECT_GT(about.size(), c.about.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_STREQ(table->entries[i + 1].text, c.texts[i].c_str());
        // The marker is told apart by its null text and by 16 bytes of 0xFF in its reserved area;
        // the entries before it must have that area all zero.
        const EffectStringEntry& end = table->entries[c.count - 1];
        EXPECT_EQ(end.text, nullptr);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(end.reserved[i], 0xFF);
        for (int i = 16; i < 24; ++i) EXPECT_EQ(end.reserved[i], 0);
        for (std::int32_t e = 0; e + 1 < c.count; ++e)
            for (int i = 0; i < 24; ++i) EXPECT_EQ(table->entries[e].reserved[i], 0);
        EXPECT_EQ(host.GlobalSetdown(), kErrNone);
    }
}

// What a plug-in should report for one host ID: its run-time flags and the pixel formats it
// registers.
struct SetupCase {
    const char* plugin;
    std::uint32_t hostID;
    std::int32_t flags;
    std::vector<EffectPixelFormat> formats;
};

TEST(EffectFrame, GlobalSetupAndSetdown) {
    const EffectPixelFormat bgra = EffectFormatCode("bgra");
    // ChromaCut registers bgra for the two known host IDs and nothing for another one, while
    // HueBoost registers it either way.
    const SetupCase cases[] = {
        {"ChromaCut", EffectHost::kHostIDVnTe, 0x40, {bgra}},
        {"ChromaCut", EffectHost::kHostIDVnPx, 0x40, {bgra}},
        {"ChromaCut", EffectFourCC("Othr"), 0x40, {}},
        {"HueBoost", EffectHost::kHostIDVnTe, 0, {bgra}},
        {"HueBoost", EffectFourCC("Othr"), 0, {bgra}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " " + std::to_string(c.hostID));
        Host host(LoadPlugin(c.plugin));
        host.SetHostID(c.hostID);
        ASSERT_EQ(host.GlobalSetup(), kErrNone);
        EXPECT_EQ(host.OutFlags(), c.flags);
        EXPECT_EQ(host.OutData().version, 0x80000);
        EXPECT_EQ(host.OutData().flags2, 0);
        EXPECT_EQ(host.SupportedFormats(), c.formats);
        EXPECT_TRUE(host.InData().globalData);
        // The block must be visible through both records, since later calls read it from the input
        // record; setdown has to clear both.
        EXPECT_EQ(host.InData().globalData, host.OutData().globalData);
        EXPECT_EQ(host.LiveStringTables(), 1u);
        EXPECT_EQ(host.About(), kErrNone);
        EXPECT_EQ(host.Call(77, nullptr, nullptr), kErrNone);  // unknown selectors do nothing
        EXPECT_EQ(host.GlobalSetdown(), kErrNone);
        EXPECT_EQ(host.InData().globalData, nullptr);
        EXPECT_EQ(host.OutData().globalData, nullptr);
        EXPECT_EQ(host.LiveHandles(), 0u);
        EXPECT_EQ(host.LiveStringTables(), 0u);
    }
}

// Reads the table straight from the plug-in's global block, so it depends on the table's handle
// being the first pointer there.
TEST(EffectFrame, MultiplicationTableHoldsFlooredProducts) {
    Host host(LoadPlugin("ChromaCut"));
    ASSERT_EQ(host.GlobalSetup(), kErrNone);
    // A handle points to a pointer, so one dereference reaches the block and another, further
    // down, the table's bytes.
    auto** fields = static_cast<void**>(*host.InData().globalData);
    const auto table = static_cast<EffectHandle>(fields[0]);
    ASSERT_TRUE(table);
    const auto* m = static_cast<const std::uint8_t*>(*table);
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned b = 0; b < 256; ++b) ASSERT_EQ(m[a * 256 + b], a * b / 256) << a << " " << b;
    // 255 * 255 / 256 floors to 254, so full times full isn't 255. Greenness in the references
    // rounds the same way.
    EXPECT_EQ(m[65535], 254);
    EXPECT_EQ(host.GlobalSetdown(), kErrNone);
}

// Result and message are separate expectations: a missing suite shows a message yet returns 0, and
// a missing multiplication table returns an error without a message.
struct FailureCase {
    const char* name;
    const char* plugin;
    EffectHost::FailureInjection failures;
    EffectErr result;
    std::string message;  // empty: none shown
};

TEST(EffectFrame, GlobalSetupFailuresLeaveNothingBehind) {
    // Starts each case from default failure settings and lets the lambda change just the fields it
    // needs.
    auto inject = [](auto setter) {
        EffectHost::FailureInjection f;
        setter(f);
        return f;
    };
    const FailureCase cases[] = {
        {"string table refused", "ChromaCut", inject([](auto& f) { f.refuseStringTable = true; }), 512,
         "GreenScreenKey could not be initialized."},
        {"string table refused", "HueBoost", inject([](auto& f) { f.refuseStringTable = true; f.error = 4; }), 4,
         "Tintlift could not be initialized."},
        {"no global block", "ChromaCut", inject([](auto& f) { f.nullHandleAt = 1; }), 4,
         "GreenScreenKey could not be initialized."},
        {"no global block", "HueBoost", inject([](auto& f) { f.nullHandleAt = 1; }), 4,
         "Tintlift could not be initialized."},
        {"no multiplication table", "ChromaCut", inject([](auto& f) { f.nullHandleAt = 2; }), 512, ""},
        {"no pixel-format suite", "HueBoost", inject([](auto& f) { f.missingSuite = kPixelFormatSuiteName; }), 0,
         "Not able to acquire RVFX Suite."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + ": " + c.name);
        Host host(LoadPlugin(c.plugin));
        // Has to be set before GlobalSetup, the call it is meant to disturb.
        host.Failures() = c.failures;
        EXPECT_EQ(host.GlobalSetup(), c.result);
        EXPECT_EQ(host.Message(), c.message);
        // The show-message flag must be set exactly when there is a text.
        EXPECT_EQ((host.OutFlags() & kOutFlagShowMessage) != 0, !c.message.empty());
        // A failed setup has to clear the global data and close the string table itself, without
        // waiting for setdown. The case that returns 0 did set up, so it is left out.
        if (c.result != kErrNone) {
            EXPECT_EQ(host.InData().globalData, nullptr);
            EXPECT_EQ(host.LiveStringTables(), 0u);
        }
        // Setdown also runs after a failed setup and must cope with that; its result isn't
        // checked, only that nothing stays allocated.
        host.GlobalSetdown();
        EXPECT_EQ(host.LiveHandles(), 0u);
        EXPECT_EQ(host.LiveStringTables(), 0u);
    }
}

TEST(EffectFrame, ChromaCutParameters) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    // The count includes the input layer at index 0, so four controls make 5.
    ASSERT_EQ(host->OutData().numParams, 5);
    const auto& p = host->Params();
    ASSERT_EQ(p.size(), 5u);
    // IDs run one above the indices here: Threshold has index 1 and ID 2. The host's setters in
    // the end-to-end test take the index.
    const std::int32_t ids[] = {2, 3, 4, 5};
    const std::int32_t types[] = {2, 2, 7, 4};
    const char* names[] = {"Threshold", "Cutoff", "Smoothing", "Mask Only"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i + 1].id, ids[i]);
        EXPECT_EQ(p[i + 1].type, types[i]);
        EXPECT_STREQ(p[i + 1].name, names[i]);
        EXPECT_EQ(p[i + 1].flags, 0);
        EXPECT_EQ(p[i + 1].uiFlags, 0);
    }
    for (int i = 1; i <= 2; ++i) {
        const EffectFixedSliderDef& s = p[i].u.fixedSlider;
        EXPECT_EQ(s.value, 0);
        EXPECT_EQ(s.defaultValue, 0);
        EXPECT_EQ(s.validMin, 0);
        // Limits are 16.16 fixed point, so 100 percent is 100 << 16, the form that Level in the
        // references takes apart.
        EXPECT_EQ(s.validMax, 100 << 16);  // movable: 0..100 %
        EXPECT_EQ(s.sliderMin, 0);
        EXPECT_EQ(s.sliderMax, 100 << 16);
        EXPECT_EQ(s.precision, 1);
        EXPECT_EQ(s.displayFlags, 1);
        EXPECT_STREQ(s.valueText, "");
    }
    // Popup values start at 1, so 1 means None; KeyReference subtracts 1 to get its number of
    // passes.
    EXPECT_EQ(p[3].u.popup.value, 1);
    EXPECT_EQ(p[3].u.popup.numChoices, 3);
    EXPECT_EQ(p[3].u.popup.defaultValue, 1);
    EXPECT_STREQ(p[3].u.popup.choices, "None|Low|High");
    EXPECT_EQ(p[4].u.checkBox.value, 0);
    EXPECT_EQ(p[4].u.checkBox.defaultValue, 0);
    EXPECT_STREQ(p[4].u.checkBox.label, "Mask Only");
    EXPECT_EQ(host->GlobalSetdown(), kErrNone);
}

// The single control is a whole-number slider, not a fixed-point one, and its ID equals its index.
// Its range of -100 to 100 becomes -1 to 1 in VibranceReference.
TEST(EffectFrame, HueBoostParameter) {
    auto host = EffectTest::ReadyHost("HueBoost");
    ASSERT_EQ(host->OutData().numParams, 2);
    ASSERT_EQ(host->Params().size(), 2u);
    const EffectParamDef& p = host->Param(1);
    EXPECT_EQ(p.id, 1);
    EXPECT_EQ(p.type, kParamTypeSlider);
    EXPECT_STREQ(p.name, "Vibrance");
    const EffectSliderDef& s = p.u.slider;
    EXPECT_EQ(s.value, 0);
    EXPECT_EQ(s.validMin, -100);
    EXPECT_EQ(s.validMax, 100);
    EXPECT_EQ(s.sliderMin, -100);
    EXPECT_EQ(s.sliderMax, 100);
    EXPECT_EQ(s.defaultValue, 0);
    EXPECT_EQ(host->GlobalSetdown(), kErrNone);
}

// Refuses each of the four parameters in turn. Setup must stop at the first refusal and pass on
// the host's error, and setdown must still release everything.
TEST(EffectFrame, RefusedParameterStopsSetup) {
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        Host host(LoadPlugin("ChromaCut"));
        ASSERT_EQ(host.GlobalSetup(), kErrNone);
        host.Failures().refuseAddParamAt = k;
        host.Failures().error = 4;
        EXPECT_EQ(host.ParamsSetup(), 4);
        // With k = 3, the input layer, Threshold and Cutoff are present, which makes 3.
        EXPECT_EQ(host.Params().size(), static_cast<std::size_t>(k));  // input layer + those before k
        // The count is reported only once every parameter was accepted, so here it stays 0.
        EXPECT_EQ(host.OutData().numParams, 0);
        EXPECT_EQ(host.GlobalSetdown(), kErrNone);
        EXPECT_EQ(host.LiveHandles(), 0u);
    }
    Host hue(LoadPlugin("HueBoost"));
    ASSERT_EQ(hue.GlobalSetup(), kErrNone);
    // The error is left at its default here, and setup must then return kErrInternal.
    hue.Failures().refuseAddParamAt = 1;
    EXPECT_EQ(hue.ParamsSetup(), kErrInternal);
    EXPECT_EQ(hue.Params().size(), 1u);
    EXPECT_EQ(hue.GlobalSetdown(), kErrNone);
}

// Calls the entry point directly with one record missing at a time. The plug-in is fully set up
// first, so a refusal can only come from the missing record.
TEST(EffectFrame, NullRecordsAreRefusedUntouched) {
    for (const char* name : {"ChromaCut", "HueBoost", "ZoneVeil"}) {
        SCOPED_TRACE(name);
        auto host = EffectTest::ReadyHost(name);
        const EffectEntryFunc entry = host->InData().effectRef ? LoadPlugin(name)->Entry() : nullptr;
        ASSERT_TRUE(entry);
        EffectOutData out{};
        // Input bytes are 7 and output bytes 9, so either copying the input or clearing the output
        // would show up.
        EffectHost::Layer frame = EffectTest::MakeLayer(2, 2, std::vector<std::uint8_t>(16, 7));
        std::vector<EffectParamDef*> params;
        // These pointers refer to the host's own parameter list, which must not grow while they
        // are in use.
        for (auto& p : host->Params()) params.push_back(&p);
        params[0]->u.layer = frame.View();
        EffectHost::Layer output = EffectTest::MakeLayer(2, 2, std::vector<std::uint8_t>(16, 9));
        // Without an input record each of these selectors must be refused, setdown included.
        for (const std::int32_t selector : {kCmdGlobalSetup, kCmdParamsSetup, kCmdRender, kCmdGlobalSetdown})
            EXPECT_EQ(entry(selector, nullptr, &out, params.data(), &output.View(), nullptr), kErrInternal);
        // The next three calls each leave out one record that rendering needs: the output record,
        // the parameters or the output layer.
        EXPECT_EQ(entry(kCmdRender, &host->InData(), nullptr, params.data(), &output.View(), nullptr), kErrInternal);
        EXPECT_EQ(entry(kCmdRender, &host->InData(), &out, nullptr, &output.View(), nullptr), kErrInternal);
        EXPECT_EQ(entry(kCmdRender, &host->InData(), &out, params.data(), nullptr, nullptr), kErrInternal);
        for (std::uint8_t byte : output.Storage()) EXPECT_EQ(byte, 9);
        // The refusals must not ask the host to show a message either.
        EXPECT_EQ(out.flags, 0);
        // Setdown still succeeds, so the refused calls, an earlier setdown among them, left the
        // plug-in's state usable.
        EXPECT_EQ(host->GlobalSetdown(), kErrNone);
    }
}

}  // namespace

// The save flow's checks, its calls to the host and the end of the render.
#include "ExportFixture.h"
#include "BE/Serialization/XMLFile.h"
#include "Dravo/SequenceTimes.h"
#include "qelcore/classref/ClassFactory.h"
#include "Tesk/CompileResult.h"
#include "TestMain/BoundByPermissions.h"
#include "TestMain/PrivateDisk.h"

#include <iostream>
#include <utility>

namespace sc_test {
namespace {

using Tuvex::Testing::MessageBoxScript;

// Each test sets a movie, calls Save and then reads what the flow left behind: message boxes, the
// wizard's log, export calls and Glimmet records. Save only starts a render. RunRender carries it
// to its end, so a test can look at or stop a running job in between.
class SaveFlow : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        Install({"Image/Frame", "Image/GIF", "Audio/Track", "Quick/Quick"});
        Load();
    }

    // Gives an empty record when no box was shown, so a missing box fails the text comparison
    // instead of reading the back of an empty vector. Boxes stay recorded until ClearRecords, so
    // an old one can still be the last.
    static Tuvex::Testing::MessageBoxRecord LastBox() {
        const auto boxes = MessageBoxScript::GetRecords();
        return boxes.empty() ? Tuvex::Testing::MessageBoxRecord{} : boxes.back();
    }

    static std::vector<std::string> ShareValues() { return Glimmet::Testing::GetValues("Share"); }
    // Matches a whole "key=value" entry, not a part of it.
    static bool HasValue(const std::vector<std::string>& values, const std::string& value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    }
};

TEST_F(SaveFlow, AnEmptyMovieShowsTheBoxAndReturnsToTheSettingsPage) {
    struct Case {
        const char* id;
        const char* returnGuid;
    };
    for (const Case c : {Case{kFrameID, "83C4C611-69C0-4186-B4DD-969D533046E4"},
                         Case{kQuickID, "7E5A5798-D4BB-4AC9-B914-94DFFE81AB0D"}}) {
        UseMovie("");
        MessageBoxScript::ClearRecords();
        // Both cases share one host, and the log is compared as a whole below, so the first case's
        // return page must not remain in it.
        host->GetWizard().ClearLog();
        // Save is true even when a check stops the flow. It tells only that the host got through
        // the call, so whether a job began has to be read from the export calls.
        ASSERT_TRUE(Save(c.id, "x.png"));
        const auto box = LastBox();
        EXPECT_EQ(UTF16to8(box.text), "Your movie is empty. Please add some clips to the storyrail or timeline.");
        EXPECT_EQ(UTF16to8(box.title), "Error");
        EXPECT_EQ(box.buttons, 1);
        EXPECT_EQ(box.icon, 128);
        EXPECT_EQ(host->GetWizard().GetLog(), std::vector<std::string>{ReturnPage(c.returnGuid)});
        EXPECT_EQ(UTF16to8(host->GetWizard().GetCurrentPage()).size(), 72u);
        EXPECT_FALSE(CalledStarting("CreateJob"));
    }
}

TEST_F(SaveFlow, MissingMediaStopsWithThePluginsMessage) {
    UseMovie("A1: a[0,2)");
    ASSERT_TRUE(Save(kFrameID, "x.png"));
    EXPECT_EQ(UTF16to8(LastBox().title), "No Image/Video");
    // A missing picture leaves the wizard where it is, while the missing audio below sends it to a
    // return page. As nothing is logged here, the later comparison needs no ClearLog.
    EXPECT_TRUE(host->GetWizard().GetLog().empty());

    UseMovie("V1: A[0,2)");
    ASSERT_TRUE(Save(kTrackID, "x.wav", Preset("Audio/Track/WAV.xml")));
    EXPECT_EQ(UTF16to8(LastBox().text),
              "Your movie does not include any audio. Please add some clips with audio to the storyrail or timeline.");
    EXPECT_EQ(host->GetWizard().GetLog(), std::vector<std::string>{ReturnPage("104B0343-F7B8-4566-BCCE-24571F4EE1F0")});
}

TEST_F(SaveFlow, AnExistingOutputAsksBeforeTheJob) {
    // Clip A is given media.png in the output folder as its media file, so saving under that name
    // would overwrite a source of the movie.
    UseMovie("V1: A[0,2)", {{"A", {u"A", UTF8to16((root / "out" / "media.png").string())}}});
    WriteFile(out / "old.png", "old");
    WriteFile(out / "media.png", "media");

    // The answer is queued before Save because the question is asked and answered inside that
    // call.
    MessageBoxScript::Push(Tuvex::MBResult::kNo);
    ASSERT_TRUE(Save(kFrameID, "old.png"));
    EXPECT_EQ(UTF16to8(LastBox().text), "old.png already exists. Do you want to replace it?");
    EXPECT_EQ(LastBox().buttons, 16);
    EXPECT_FALSE(CalledStarting("CreateJob"));

    // Agreeing to replace the file is not enough here: the path check comes after the question and
    // refuses the movie's own media, so the last box is the error and not the question.
    MessageBoxScript::Push(Tuvex::MBResult::kYes);
    ASSERT_TRUE(Save(kFrameID, "media.png"));
    EXPECT_EQ(UTF16to8(LastBox().title), "Invalid File Path");
    EXPECT_EQ(LastBox().icon, 128);
    EXPECT_FALSE(CalledStarting("CreateJob"));

    MessageBoxScript::Push(Tuvex::MBResult::kYes);
    Recipebox::Testing::ClearExportCalls();
    ASSERT_TRUE(Save(kFrameID, "old.png"));
    const auto calls = Recipebox::Testing::GetExportCalls();
    // The view gets its data and is shown, and the wizard is set busy, before Start. Only this
    // beginning of the log is compared, so calls after Start are free to vary.
    const std::vector<std::string> expected = {
        "CreateJob(" + (out / "old.png").string() + ",false,false)", "Reset", "SetViewData", "SetOption(false)",
        "SetPlacement", "ShowView(ProgressView,false)", "SetBusy(true)", "Start"};
    // Has to be an ASSERT: with fewer calls the iterator range below would run past the end.
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
    const auto data = host->GetCommonCaps().GetLastProgressView()->GetViewData();
    EXPECT_EQ(UTF16to8(data->title), "Saving image");
    EXPECT_EQ(UTF16to8(data->status), "Rendering Media...");
    EXPECT_EQ(data->ownerContext, host->GetWizard().GetOwnerContext());
    EXPECT_FALSE(data->jobID.str().empty());
    RunRender();
    EXPECT_EQ(host->GetCommonCaps().GetConfirmations().size(), 1u);
}

TEST_F(SaveFlow, AFinishedSaveShowsTheConfirmationAndRecordsTheExport) {
    UseMovie("V1: A[0,2)");
    ASSERT_TRUE(Save(kFrameID, "still.png", Preset("Image/Frame/PNG 640x360.xml")));
    // The render has not finished when Save returns, so the busy state can be seen here and its
    // release after RunRender.
    EXPECT_TRUE(host->GetWizard().IsBusy());
    RunRender();
    EXPECT_FALSE(host->GetWizard().IsBusy());
    ASSERT_EQ(host->GetCommonCaps().GetConfirmations().size(), 1u);
    const auto& confirmation = host->GetCommonCaps().GetConfirmations()[0];
    EXPECT_EQ(UTF16to8(confirmation.page->boldTitle), "Save Complete!");
    EXPECT_EQ(UTF16to8(confirmation.page->description), "Your image has been successfully saved.");
    EXPECT_EQ(UTF16to8(confirmation.page->destinationFolder), out.string());
    EXPECT_EQ(UTF16to8(confirmation.page->fileName), "still.png");
    EXPECT_EQ(UTF16to8(confirmation.saveFlow->presetName), "PNG 640x360");
    EXPECT_EQ(UTF16to8(confirmation.saveFlow->subDestinationID), kFrameID);
    EXPECT_TRUE(fs::exists(out / "still.png"));

    const std::vector<std::string> share = ShareValues();
    // Compared as a whole, so an added, missing or reordered value fails. The rectangle is the
    // preset's 640X360, while the project values below carry the movie's 1920X1080.
    const std::vector<std::string> expected = {
        "Share Type=Image", "SubDestination=Frame", "preset=PNG 640x360", "presetRect=640X360", "presetFormat=PNG",
        "presetBitRate=0", "presetFieldType=0", "PresetType=System", "Status_Export_Devices=SucessfulExport"};
    EXPECT_EQ(share, expected);
    const auto projectValues = Glimmet::Testing::GetValues("Project");
    EXPECT_TRUE(HasValue(projectValues, "Event Type=ExportAndShare"));
    EXPECT_TRUE(HasValue(projectValues, "projectRect=1920X1080"));
    // "Project" ends at once, before the render; "Share" ends with the render, completed.
    std::vector<std::string> ends;
    for (const auto& record : Glimmet::Testing::GetRecords())
        if (record.kind == Glimmet::Testing::GlimmetRecord::Kind::kEndWorkflow) ends.push_back(record.groupName + "=" + record.value);
    EXPECT_EQ(ends, (std::vector<std::string>{"Project=true", "Share=true"}));
}

TEST_F(SaveFlow, CancellingKeepsTheReplacedFileAndLeavesNoPartialFile) {
    UseMovie("V1: A[0,20)");
    // One frame for each step, with a movie of 20 seconds, keeps the render unfinished after the
    // three pumps below. A larger step could end it before Stop is called.
    Recipebox::Testing::SetFramesPerStep(1);
    WriteFile(out / "movie.mp4", "keep me");
    MessageBoxScript::Push(Tuvex::MBResult::kYes);
    ASSERT_TRUE(Save(kQuickID, "movie.mp4"));
    // Drops the replace question, so the later check for no records proves that cancelling itself
    // shows no box.
    MessageBoxScript::ClearRecords();
    for (int i = 0; i < 3; ++i) qelcore::threads::PumpMainThreadQueue();
    auto progress = host->GetCommonCaps().GetLastProgressView();
    ASSERT_TRUE(progress->IsRunning());
    // The outcome is read only after RunRender, which lets the stopped render come to its end.
    progress->Stop();
    RunRender();
    EXPECT_TRUE(MessageBoxScript::GetRecords().empty());
    std::ifstream kept(out / "movie.mp4");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(out)) left.push_back(entry.path().filename().string());
    // The folder is listed rather than one name tested, so a partial file under some other name
    // would be found too.
    EXPECT_EQ(left, std::vector<std::string>{"movie.mp4"});
    EXPECT_TRUE(Called(ReturnPage("7E5A5798-D4BB-4AC9-B914-94DFFE81AB0D")));
    EXPECT_TRUE(HasValue(ShareValues(), "Status_Export_Devices=UserCancelledExport"));
    EXPECT_TRUE(host->GetCommonCaps().GetConfirmations().empty());
    const auto records = Glimmet::Testing::GetRecords();
    // Other groups end workflows as well, so the search asks for the group, the kind and the value
    // in one record. The value false marks the share as not completed, where a finished save
    // records true.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& r) {
        return r.groupName == "Share" && r.kind == Glimmet::Testing::GlimmetRecord::Kind::kEndWorkflow && r.value == "false";
    }));
}

TEST_F(SaveFlow, AFailedRenderShowsTheCompileBoxAndRemovesNothingItDidNotWrite) {
    UseMovie("V1: A[0,2)");
    // The render reports this result instead of its own, so the failure path is reached without a
    // broken encoder.
    Recipebox::Testing::SetForcedResult(Tesk::kCompileResult_EncoderFailed);
    ASSERT_TRUE(Save(kGifID, "anim.gif"));
    RunRender();
    const auto box = LastBox();
    EXPECT_EQ(box.text, Tesk::CompileResultToErrorString(Tesk::kCompileResult_EncoderFailed));
    EXPECT_EQ(UTF16to8(box.title), "Export Error");
    EXPECT_EQ(box.icon, 4);
    EXPECT_FALSE(fs::exists(out / "anim.gif"));
    EXPECT_TRUE(Called(ReturnPage("83C4C611-69C0-4186-B4DD-969D533046E4")));
}

// Builds the one message that both folder tests expect. For "/proc" and "no file can be made in
// it" it reads: Nothing was saved: the folder "/proc" cannot take the file: no file can be made in
// it. Please choose another folder and try again.
std::string CannotTake(const std::string& folder, const std::string& why) {
    return "Nothing was saved: the folder \"" + folder + "\" cannot take the file: " + why +
           ". Please choose another folder and try again.";
}

// Every place the file cannot go to is one message naming the folder and
// why, said before any render: folders missing (typed in the file name
// too), not folders, not writable by the user, on a read-only or full
// disk, names that name no file or a folder or a read-only file there.
TEST_F(SaveFlow, PlacesThatCannotTakeTheFileAreNamedWithTheReasonBeforeAnyRender) {
    UseMovie("V1: A[0,2)");
    const std::string file = WriteFile(root / "plain-file", "x");
    fs::create_directories(out / "taken.png");
    WriteFile(out / "kept.png", "kept");
    fs::permissions(out / "kept.png", fs::perms::owner_read);
    const fs::path locked = root / "locked";
    fs::create_directories(locked);
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path disk = root / "disk";
    fs::create_directories(disk);
    enum class Run { kPlain, kBoundByPermissions, kReadOnlyDisk, kFullDisk };
    struct Case {
        const char* what;
        // The folder and name are what the user gives, and named is the folder the message must
        // show. They differ when the name holds a folder: "gone/x.png" has to name the missing
        // "gone" below the output folder, while "a/../../b.png" climbs out and names the output
        // folder itself.
        std::string folder, name, named;
        std::string why;
        Run run = Run::kPlain;
    };
    const std::string o = out.string();
    const Case cases[] = {
        {"a file for a folder", file, "x.png", file, "it is a file, not a folder"},
        {"a missing folder", (root / "missing").string(), "x.png", (root / "missing").string(), "it does not exist"},
        {"below a missing folder", (root / "missing" / "deeper").string(), "x.png",
         (root / "missing" / "deeper").string(), "it does not exist"},
        {"a missing folder typed in the name", o, "gone/x.png", (out / "gone").string(), "it does not exist"},
        {"a folder of the kernel's", "/proc", "x.png", "/proc", "no file can be made in it"},
        {"a folder of that name", o, "taken.png", o, "\"taken.png\" in it is a folder"},
        {"no name", o, "", o, "no file name was given"},
        {"dot dot", o, "..", o, "\"..\" does not name a file in it"},
        {"a name climbing out", o, "a/../../b.png", o, "\"a/../../b.png\" does not name a file in it"},
        {"a backslash", o, "a\\b.png", o, "\"a\\b.png\" does not name a file in it"},
        {"a read-only file", o, "kept.png", o, "\"kept.png\" in it is read-only", Run::kBoundByPermissions},
        {"a folder without permission", locked.string(), "x.png", locked.string(),
         "you do not have permission to write in it", Run::kBoundByPermissions},
        {"a read-only disk", disk.string(), "x.png", disk.string(), "it is on a read-only file system",
         Run::kReadOnlyDisk},
        {"a full disk", disk.string(), "x.png", disk.string(), "the disk it is on is full", Run::kFullDisk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts everything a case has to prove into one string, because a run hands back a single
        // answer. It holds the box's text and title, and "|rendered" if a job was created, so a
        // message that came only after a render began fails the comparison as well.
        const auto save = [&] {
            MessageBoxScript::ClearRecords();
            Recipebox::Testing::ClearExportCalls();
            auto sub = Sub(kFrameID);
            view = host->ShowSettings(sub, &parent);
            if (!host->Save(sub, view, UTF8to16(c.folder), UTF8to16(c.name))) return std::string("no save");
            return UTF16to8(LastBox().text) + "|" + UTF16to8(LastBox().title) +
                   (CalledStarting("CreateJob") ? "|rendered" : "");
        };
        TestMain::BoundRun run;
        // Permission bits do not hold back root, so the cases that rest on them go through
        // RunBoundByPermissions. The disk cases run the same save against a read-only or a full
        // disk.
        switch (c.run) {
            case Run::kPlain: run.answer = save(); break;
            case Run::kBoundByPermissions: run = TestMain::RunBoundByPermissions(save); break;
            case Run::kReadOnlyDisk: run = TestMain::RunOnPrivateDisk(disk, TestMain::PrivateDisk::kReadOnly, save); break;
            case Run::kFullDisk: run = TestMain::RunOnPrivateDisk(disk, TestMain::PrivateDisk::kFull, save); break;
        }
        // A run that could not be set up on this machine gives its reason in refused. The case is
        // then reported as skipped and the loop goes on, so a pass does not mean that each case
        // ran.
        if (!run.refused.empty()) {
            std::cout << "[ SKIPPED  ] " << c.what << ": " << run.refused << "\n";
            continue;
        }
        // Ends at the title on purpose: an answer with "|rendered" after it does not match.
        EXPECT_EQ(run.answer, CannotTake(c.named, c.why) + "|Export Error");
    }
    // A folder typed in the name that is there takes the file.
    fs::create_directories(out / "Holidays");
    ASSERT_TRUE(Save(kFrameID, "Holidays/day.png"));
    RunRender();
    EXPECT_TRUE(fs::is_regular_file(out / "Holidays" / "day.png"));
}

// A render that could not write its file says so the same way, with what
// the folder shows or else what the render met.
TEST_F(SaveFlow, ARenderThatCouldNotWriteNamesTheFolderAndWhy) {
    UseMovie("V1: A[0,2)");
    // Both results use the same file name. The first pass leaves no file behind, so the second
    // Save meets no replace question.
    for (const auto& [result, why] : {std::pair{Tesk::kCompileResult_OutputFailed, "the file could not be written in it"},
                                      std::pair{Tesk::kCompileResult_DiskFull, "the disk it is on is full"}}) {
        SCOPED_TRACE(why);
        Recipebox::Testing::SetForcedResult(result);
        ASSERT_TRUE(Save(kGifID, "anim.gif"));
        RunRender();
        EXPECT_EQ(UTF16to8(LastBox().text), CannotTake(out.string(), why));
        EXPECT_EQ(UTF16to8(LastBox().title), "Export Error");
        EXPECT_FALSE(fs::exists(out / "anim.gif"));
    }
}

TEST_F(SaveFlow, AWorkAreaEndingBeforeItStartsRendersNothing) {
    UseMovie("V1: A[0,4)\nA1: a[0,4)");
    const std::string preset = WriteFile(root / "presets" / "area.xml",
                                         "<Preset version=\"1\"><Name>Area</Name><Format>WAV</Format>"
                                         "<WorkAreaOnly>true</WorkAreaOnly></Preset>");
    auto sequence = Dravo::GetActiveSequence();
    // The in point is at 3 seconds and the out point at 1, which leaves an area of negative length
    // although the movie itself is 4 seconds long.
    ASSERT_TRUE(Dravo::SequenceActions::SetWorkInPoint(sequence, qelmediatypes::TickTime::FromSeconds(3)));
    ASSERT_TRUE(Dravo::SequenceActions::SetWorkOutPoint(sequence, qelmediatypes::TickTime::FromSeconds(1)));
    ASSERT_TRUE(Save(kTrackID, "area.wav", preset));
    // The first flag is true here and false for the PNG save in the replace test; this preset sets
    // WorkAreaOnly. The job is created all the same, so the empty area is found by the render and
    // not by the checks before it.
    EXPECT_TRUE(Called("CreateJob(" + (out / "area.wav").string() + ",true,false)"));
    RunRender();
    EXPECT_EQ(LastBox().text, Tesk::CompileResultToErrorString(Tesk::kCompileResult_NothingToRender));
    EXPECT_FALSE(fs::exists(out / "area.wav"));
}

TEST_F(SaveFlow, CustomEntryNeedsACustomPreset) {
    UseMovie("V1: A[0,2)");
    // The preset is valid for a plain frame save. It is refused only because this entry wants a
    // custom one.
    ASSERT_TRUE(Save(kImageCustomID, "c.png", Preset("Image/Frame/PNG 640x360.xml")));
    EXPECT_EQ(UTF16to8(LastBox().text),
              "You can continue only if you have Custom Preset. Please Create one and try again !!");
    EXPECT_FALSE(CalledStarting("CreateJob"));
    // The advanced settings make a custom copy, which the Custom entry saves.
    auto compiler = Recipebox::GetPresetCompiler(Recipebox::GetPresetLoader()->LoadPreset(
                                                     UTF8to16(Preset("Image/Frame/PNG 640x360.xml")), 0), false);
    qelcore::utility::PlatformString copy;
    ASSERT_TRUE(compiler->EditAdvancedSettings(copy));
    // No preset is passed this time, so the entry has to come upon the copy that was just made.
    ASSERT_TRUE(Save(kImageCustomID, "c.png"));
    RunRender();
    EXPECT_TRUE(fs::exists(out / "c.png"));
    EXPECT_TRUE(HasValue(ShareValues(), "PresetType=Custom"));
}

TEST_F(SaveFlow, SequenceLengthBuckets) {
    struct Case {
        const char* movie;
        const char* bucket;
    };
    // The limits are in minutes and a length on a limit belongs to the upper bucket: 60 seconds is
    // "1 - 5" and not "Less than 1", and 300 is "5 - 10". At 59.9 the first bucket still holds.
    for (const Case c : {Case{"V1: A[0,59.9)", "Less than 1"}, Case{"V1: A[0,60)", "1 - 5"}, Case{"V1: A[0,300)", "5 - 10"},
                         Case{"V1: A[0,600)", "10 - 60"}, Case{"V1: A[0,3600)", "More than 60"}}) {
        // Without this a bucket recorded by an earlier case would still be there to be found.
        Glimmet::Testing::ClearRecords();
        UseMovie(c.movie);
        // The bucket is part of the file name, so each case writes to a name of its own and no
        // replace question comes up.
        ASSERT_TRUE(Save(kQuickID, std::string("q") + c.bucket + ".mp4"));
        // Stopping spares the test an hour-long render, and the length is recorded for a cancelled
        // share too.
        host->GetCommonCaps().GetLastProgressView()->Stop();
        RunRender();
        EXPECT_TRUE(HasValue(ShareValues(), std::string("Sequence Length=") + c.bucket)) << c.movie;
    }
}

TEST_F(SaveFlow, HandOffAndCancelledEventsReachTheHost) {
    UseMovie("V1: A[0,2)");
    host->GetCommonCaps().SetHandOff(true);
    ASSERT_TRUE(Save(kFrameID, "h.png"));
    RunRender();
    ASSERT_EQ(host->GetCommonCaps().GetConfirmations().size(), 1u);
    EXPECT_TRUE(host->GetCommonCaps().GetConfirmations()[0].handOff);
    EXPECT_TRUE(Called("HandOffSaveFlow"));

    host->GetCommonCaps().SetHandOff(false);
    // With this set, the host gets a compile event and the status reads "User Cancelled". The
    // plain cancel tested above records "UserCancelledExport" instead, so the two paths can be
    // told apart.
    host->GetCommonCaps().SetCancelReportsCancelled(true);
    UseMovie("V1: A[0,2)");
    ASSERT_TRUE(Save(kGifID, "c.gif"));
    host->GetCommonCaps().GetLastProgressView()->Stop();
    RunRender();
    EXPECT_TRUE(Called("OnCompileEvent(1)"));
    EXPECT_TRUE(HasValue(ShareValues(), "Status_Export_Devices=User Cancelled"));
    EXPECT_FALSE(fs::exists(out / "c.gif"));
}

TEST_F(SaveFlow, TheHostRecordsAPluginsExceptionAndStaysOnItsPage) {
    UseMovie("A1: a[0,2)");
    // The Custom entry without any custom preset, its view made without the
    // host's preset: it builds no flow data.
    auto sub = Sub(kAudioCustomID);
    sub->CreateSettingsView(view, &parent, host->GetStation(), UTF8to16(kAudioCustomID));
    ASSERT_TRUE(view);
    // False here, unlike the checks that stop with a box and still give true: an exception left
    // StartSave and the host caught and recorded it.
    EXPECT_FALSE(host->Save(sub, view, UTF8to16(out.string()), u"x.wav"));
    ASSERT_FALSE(host->GetErrors().empty());
    EXPECT_NE(host->GetErrors().back().find("StartSave"), std::string::npos);
    EXPECT_TRUE(host->GetWizard().GetLog().empty());
    EXPECT_FALSE(CalledStarting("CreateJob"));
}

TEST_F(SaveFlow, StartSaveFromDataSavesWithoutTheChecks) {
    UseMovie("V1: A[0,2)");
    // The data is written to a string and read back, so the flow gets it through a real reader.
    // The keys must be spelled as the flow looks them up.
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    // Hides the fixture's root folder for the rest of this test, while out is still the output
    // path.
    auto root = writer->GetRootDataWriter();
    root->WriteUTF8("SC.PC.PresetPath", Preset("Image/Frame/PNG 640x360.xml"));
    root->WriteUTF8("SC.PC.DestFolderPath", out.string() + "/");
    root->WriteUTF8("SC.PC.DestFileName", "from-data.png");
    std::string text;
    ASSERT_GE(writer->WriteToString(text), 0);
    auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
    ASSERT_GE(reader->ReadFromString(text), 0);
    Sub(kFrameID)->StartSaveFromData(SC::InterfaceRef<SC::IWizardHelper>(&host->GetWizard()), reader->GetRootDataReader());
    RunRender();
    EXPECT_TRUE(fs::exists(out / "from-data.png"));
    // This way in leaves no "Share" values, so a save from data does not count as a share.
    EXPECT_TRUE(ShareValues().empty());
    // A reader without a preset ends silently.
    Sub(kFrameID)->StartSaveFromData(SC::InterfaceRef<SC::IWizardHelper>(&host->GetWizard()), nullptr);
}

TEST_F(SaveFlow, ASubDestinationGoingAwayStopsItsRender) {
    UseMovie("V1: A[0,5)");
    // Single steps keep the render going after the one pump below, so there is still a job to stop
    // when the host goes.
    Recipebox::Testing::SetFramesPerStep(1);
    ASSERT_TRUE(Save(kGifID, "gone.gif"));
    // Held by the test itself, because it is asked for its state after the host has been
    // destroyed.
    auto progress = host->GetCommonCaps().GetLastProgressView();
    qelcore::threads::PumpMainThreadQueue();
    // The fixture's hold on the view is given up before the host goes, so the test does not keep
    // the view alive.
    view.Reset();
    host.reset();
    // Two outcomes pass: the render has already ended, or it still runs but Stop was the last
    // export call. A render that runs on without a stop fails.
    EXPECT_FALSE(progress->IsRunning() && Recipebox::Testing::GetExportCalls().back() != "Stop");
    // A stop that was only requested takes effect as the queue runs, so the final state and the
    // missing file are checked after it is idle.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_FALSE(progress->IsRunning());
    EXPECT_FALSE(fs::exists(out / "gone.gif"));
}

}  // namespace
}  // namespace sc_test

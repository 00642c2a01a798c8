/*
 * Ties the class IDs of the layout records to functions that build them, so that code holding just
 * an ID can create a record through the class factory. LayoutManager creates a floating container
 * record this way when it merges one it does not have yet, so registration has to come first.
 */
#include "Workspace/AreaInfo.h"
#include "Workspace/FloatingContainerInfo.h"
#include "Workspace/LayoutTypes.h"
#include "Workspace/SplitterInfo.h"
#include "Workspace/ViewContainerInfo.h"
#include "Workspace/ViewInfo.h"
#include "qelcore/classref/ClassFactory.h"

namespace WSP {

const qelcore::utility::Guid kAreaInfoClassID{"1C911BF5-DD5E-478b-853A-BCDAF69BBCAF"};
const qelcore::utility::Guid kViewContainerInfoClassID{"C2FDC906-AA54-4996-B816-C3A31E1DB18E"};
const qelcore::utility::Guid kSplitterInfoClassID{"0D3D2F16-74BA-458d-BDD2-15727D95D156"};
const qelcore::utility::Guid kViewInfoClassID{"A9ABFCA9-F629-4406-826C-F0F47D493D39"};
const qelcore::utility::Guid kFloatingContainerInfoClassID{"16303EFD-7292-4638-B531-C6C43D502F65"};

namespace {
template <class Record>
void Register(const qelcore::utility::Guid& classID, const char* classIDName, const char* className) {
    // The record type and its ID are separate arguments, so a mismatched pair still compiles and
    // the factory would build the wrong record. Each call of the lambda makes a new record, handed
    // out as a general interface reference.
    qelcore::classref::ClassFactory::RegisterClassW(classID, classIDName, className, [] {
        return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<Record>());
    });
}
}  // namespace

void RegisterLayoutRecordClasses() {
    Register<AreaInfo>(kAreaInfoClassID, "WSP::kAreaInfoClassID", "WSP::AreaInfo");
    Register<ViewContainerInfo>(kViewContainerInfoClassID, "WSP::kViewContainerInfoClassID", "WSP::ViewContainerInfo");
    Register<SplitterInfo>(kSplitterInfoClassID, "WSP::kSplitterInfoClassID", "WSP::SplitterInfo");
    Register<ViewInfo>(kViewInfoClassID, "WSP::kViewInfoClassID", "WSP::ViewInfo");
    Register<FloatingContainerInfo>(kFloatingContainerInfoClassID, "WSP::kFloatingContainerInfoClassID",
                                    "WSP::FloatingContainerInfo");
}

}  // namespace WSP


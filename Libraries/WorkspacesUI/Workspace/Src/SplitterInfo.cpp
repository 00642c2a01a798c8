/*
 * Keeps one splitter's orientation and whether it is fixed, and moves both between memory and a
 * layout file. The orientation is held twice, as the text from the file and as the enum derived
 * from it, so each change of the text has to be followed by DeriveType. Only the text is written
 * back.
 */
#include "Workspace/SplitterInfo.h"

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "qelcore/utility/UTF.h"
#include "Workspace/SerializeKeys.h"

namespace WSP {

namespace {
const qelcore::utility::PlatformString kHorizontalText = u"Horizontal";
const qelcore::utility::PlatformString kVerticalText = u"Vertical";
}  // namespace

struct SplitterInfo::PrivateImpl {
    qelcore::utility::PlatformString typeText;
    // A new record is vertical while its text is still empty, so the two agree only once a known
    // text is set.
    SplitterType type = kSplitterType_Vertical;
    bool fixed = false;

    // Any other text (another letter case included) keeps the type.
    void DeriveType() {
        // For example, a record at "Horizontal" that then reads "horizontal" keeps the horizontal
        // type but holds the new text.
        if (typeText == kHorizontalText) type = kSplitterType_Horizontal;
        else if (typeText == kVerticalText) type = kSplitterType_Vertical;
    }
};

const qelcore::classref::InterfaceID& SplitterInfo::GetIID() {
    static const qelcore::utility::Guid iid{"{219E4B53-378E-494D-BF5F-4BBE1B814962}"};
    return iid;
}

SplitterInfo::SplitterInfo() : mImpl(std::make_unique<PrivateImpl>()) {}
// Defined here, where PrivateImpl is complete, as the owning pointer needs to delete it.
SplitterInfo::~SplitterInfo() = default;

qelcore::classref::InterfaceRef<SplitterInfo> SplitterInfo::Create(const qelcore::utility::PlatformString& typeText,
                                                                   bool fixed) {
    auto info = qelcore::classref::MakeRef<SplitterInfo>();
    info->mImpl->typeText = typeText;
    info->mImpl->DeriveType();
    info->mImpl->fixed = fixed;
    return info;
}

SplitterType SplitterInfo::GetSplitterType() const { return mImpl->type; }
bool SplitterInfo::GetIsSplitterFixed() const { return mImpl->fixed; }
const qelcore::utility::PlatformString& SplitterInfo::GetSplitterTypeText() const { return mImpl->typeText; }

void SplitterInfo::SerializeIn(std::uint32_t, BE::DataReader& reader) {
    // The present value goes in as the fallback, so a missing key leaves the record as it was.
    mImpl->typeText = reader.ReadUTF16(kSerializeKey_SplitterType, mImpl->typeText);
    mImpl->DeriveType();
    mImpl->fixed = reader.ReadBool(kSerializeKey_IsSplitterFixed, mImpl->fixed);
}

void SplitterInfo::SerializeOut(BE::DataWriter& writer) const {
    // Writes the text as it was read, so a word DeriveType does not know survives a load and save
    // unchanged.
    writer.WriteUTF8(kSerializeKey_SplitterType, qelcore::utility::UTF16to8(mImpl->typeText));
    writer.WriteBool(kSerializeKey_IsSplitterFixed, mImpl->fixed);
}

qelcore::classref::ClassID SplitterInfo::GetClassID() { return kSplitterInfoClassID; }

qelcore::utility::ImmutableString SplitterInfo::GetClassNameW() {
    static const auto name = qelcore::utility::ImmutableString::CreateStatic("SplitterInfo");
    return name;
}

}  // namespace WSP

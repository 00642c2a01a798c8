// The 58 drawing items: their pictures (loaded at a brightness that follows
// the theme by each item's weight), their tops and biases, their state and
// the accessors of their tables.
#include <algorithm>

#include "Plov/Plov.h"
#include "TimeBarNumbers.h"
#include "Tuvex/Color.h"
#include "Tuvex/ResourceCollection.h"
#include "Tuvex/Scale.h"
#include "Widgetry/TimeBarControlAppearance.h"

namespace Tuvex {

namespace {

// A row that lists one name leaves the other two pointers null through aggregate initialization.
// LoadItem tests names[1] for that, so a row needs either one name or three; with two, the hover
// slot would hand a null name to the loader.
struct ItemPictures {
    const char* names[3];  // one name: the same picture in every state
    // Percentage of the theme's distance from brightness 50 that reaches the picture: 0 holds it
    // at 50, 100 would follow the theme fully.
    int weight;
};

// Normal, pressed and hover pictures, or one picture; and the brightness weight.
constexpr ItemPictures kItemPictures[TimeBarControlAppearance::itemCount] = {
    {{"TimeBarRulerTimeThumb_N.png", "TimeBarRulerTimeThumb_S.png", "TimeBarRulerTimeThumb_R.png"}, 0},
    {{"P_CTIFrame_N.png"}, 0},
    {{"P_CTIFrameEnd_N.png"}, 0},
    {{"TimeBarNaviZoomThumbLeft_N.png", "TimeBarNaviZoomThumbLeft_S.png", "TimeBarNaviZoomThumbLeft_R.png"}, 50},
    {{"TimeBarNaviZoomThumbRight_N.png", "TimeBarNaviZoomThumbRight_S.png", "TimeBarNaviZoomThumbRight_R.png"}, 50},
    {{"TimeBarRulerMarkThumbLeft_N.png", "TimeBarRulerMarkThumbLeft_N.png", "TimeBarRulerMarkThumbLeft_R.png"}, 0},
    {{"TimeBarRulerVideoMarkThumbLeft_N.png", "TimeBarRulerVideoMarkThumbLeft_N.png",
      "TimeBarRulerVideoMarkThumbLeft_R.png"},
     0},
    {{"TimeBarRulerAudioMarkThumbLeft_N.png", "TimeBarRulerAudioMarkThumbLeft_N.png",
      "TimeBarRulerAudioMarkThumbLeft_R.png"},
     0},
    {{"TimeBarRulerMarkThumbRight_N.png", "TimeBarRulerMarkThumbRight_N.png", "TimeBarRulerMarkThumbRight_R.png"}, 0},
    {{"TimeBarRulerVideoMarkThumbRight_N.png", "TimeBarRulerVideoMarkThumbRight_N.png",
      "TimeBarRulerVideoMarkThumbRight_R.png"},
     0},
    {{"TimeBarRulerAudioMarkThumbRight_N.png", "TimeBarRulerAudioMarkThumbRight_N.png",
      "TimeBarRulerAudioMarkThumbRight_R.png"},
     0},
    {{"PE_Marker_N.png", "PE_Marker_N.png", "PE_Marker_N.png"}, 0},
    {{"P_NestedMarker_N.png", "P_NestedMarker_N.png", "P_NestedMarker_N.png"}, 0},
    {{"P_MarkerDuration1_N.png"}, 0},
    {{"P_MarkerDuration1_N.png"}, 0},
    {{"P_MarkerMon_N.png", "P_MarkerMon_N.png", "P_MarkerMon_N.png"}, 0},
    {{"P_NestedMarkerMon_N.png", "P_NestedMarkerMon_N.png", "P_NestedMarkerMon_N.png"}, 0},
    {{"P_MarkerDurationMon1_N.png"}, 0},
    {{"P_MarkerDurationMon1_N.png"}, 0},
    {{"PE_DVDMenuMarker_N.png", "PE_DVDMenuMarker_N.png", "PE_DVDMenuMarker_N.png"}, 0},
    {{"PE_DVDSceneMarker_N.png", "PE_DVDSceneMarker_N.png", "PE_DVDSceneMarker_N.png"}, 0},
    {{"PE_DVDStopMarker_N.png", "PE_DVDStopMarker_N.png", "PE_DVDStopMarker_N.png"}, 0},
    {{"P_WorkspaceRtGrip_N.png", "P_WorkspaceRtGrip_S.png", "P_WorkspaceRtGrip_R.png"}, 50},
    {{"P_WorkspaceLftGrip_N.png", "P_WorkspaceLftGrip_S.png", "P_WorkspaceLftGrip_R.png"}, 50},
    {{"TimeBarNaviTimeThumb_N.png", "TimeBarNaviTimeThumb_S.png", "TimeBarNaviTimeThumb_R.png"}, 0},
    {{"TimeBarNaviZoomCenter_N.png", "TimeBarNaviZoomCenter_S.png", "TimeBarNaviZoomCenter_R.png"}, 50},
    {{"TimeBarRulerMarkGripper_N.png", "TimeBarRulerMarkGripper_S.png", "TimeBarRulerMarkGripper_R.png"}, 40},
    {{"TimeBarRulerVideoMarkGripper_N.png", "TimeBarRulerVideoMarkGripper_S.png", "TimeBarRulerVideoMarkGripper_R.png"},
     40},
    {{"TimeBarRulerAudioMarkGripper_N.png", "TimeBarRulerAudioMarkGripper_S.png", "TimeBarRulerAudioMarkGripper_R.png"},
     40},
    {{"P_WorkspaceMidGrip_N.png", "P_WorkspaceMidGrip_S.png", "P_WorkspaceMidGrip_R.png"}, 25},
    {{"P_MiniWorkspaceLftGrip_N.png"}, 0},
    {{"P_MiniWorkspaceRtGrip_N.png"}, 0},
    {{"P_MiniWorkspace_N.png"}, 0},
    {{"TimeBarRulerMarkThumbCenter_N.png", "TimeBarRulerMarkThumbCenter_N.png", "TimeBarRulerMarkThumbCenter_N.png"},
     40},
    {{"TimeBarRulerVideoMarkThumbCenter_N.png", "TimeBarRulerVideoMarkThumbCenter_N.png",
      "TimeBarRulerVideoMarkThumbCenter_N.png"},
     40},
    {{"TimeBarRulerAudioMarkThumbCenter_N.png", "TimeBarRulerAudioMarkThumbCenter_N.png",
      "TimeBarRulerAudioMarkThumbCenter_N.png"},
     40},
    // The work area's hover picture is its second one: a dragged work area shows it.
    {{"P_WorkspaceBack_N.png", "P_WorkspaceBack_R.png", "P_WorkspaceBack_S.png"}, 25},
    {{"TimeBarNaviMiniMarkThumbLeft_N.png"}, 0},
    {{"TimeBarNaviMiniVideoMarkThumbLeft_N.png"}, 0},
    {{"TimeBarNaviMiniAudioMarkThumbLeft_N.png"}, 0},
    {{"TimeBarNaviMiniMarkThumbRight_N.png"}, 0},
    {{"TimeBarNaviMiniVideoMarkThumbRight_N.png"}, 0},
    {{"TimeBarNaviMiniAudioMarkThumbRight_N.png"}, 0},
    {{"TimeBarNaviMiniMarkCenter_N.png"}, 0},
    {{"TimeBarNaviMiniVideoMarkCenter_N.png"}, 0},
    {{"TimeBarNaviMiniAudioMarkCenter_N.png"}, 0},
    {{"TimeBarRulerLeftStripe.png"}, 0},
    {{"TimeBarRulerRightStripe.png"}, 0},
    {{"TimeBarNaviTrackCenter.png"}, 0},
    {{"TimeBarRulerTrackCenter.png"}, 50},
    {{"TimeBarWorkTrackCenter.png"}, 50},
    {{"TimeBarRulerTickMajorUp.png"}, 0},
    {{"TimeBarRulerTickMajorDown.png"}, 0},
    {{"TimeBarRulerTickMinorUp.png"}, 0},
    {{"TimeBarRulerTickMinorDown.png"}, 0},
    {{"P_TimelineShadowLft_N.png"}, 20},
    {{"P_TimelineShadowRt_N.png"}, 20},
    {{"E_BeatMarker.png"}, 0},
};

// Replaces the table's picture for partValue_Time when the work bar is used; see LoadItem.
constexpr const char* kWorkBarTimeThumb = "P_CTITimeline_N.png";
constexpr const char* kDigitNames[10] = {"P_Num0_N.png", "P_Num1_N.png", "P_Num2_N.png", "P_Num3_N.png",
                                         "P_Num4_N.png", "P_Num5_N.png", "P_Num6_N.png", "P_Num7_N.png",
                                         "P_Num8_N.png", "P_Num9_N.png"};
// At this level a three-picture item is loaded as stored, without a brightness pass.
constexpr int kNeutralBrightness = 50;
constexpr int kApplicationTypeEditor = 4;

// Guards the public accessors, whose tables are indexed without a further check.
bool ValidItem(std::int32_t item) { return item >= 0 && item < TimeBarControlAppearance::itemCount; }

// The vertical step of the layout, in view pixels.
std::int32_t LayoutStep() {
    // Worked out on the first call and kept for the life of the process, so a later change of the
    // view scale does not move the layout. A factor of 1 gives 3 and a factor of 2 gives 6.
    static const std::int32_t step = timebar::SaturateTo<std::int32_t>(3.0 * double(GetViewScaleFactor()));
    return step;
}

}  // namespace

// Appends the pictures of one item to its list and records their names. The index is not checked,
// and the list is not emptied first: loading an item again without clearing would leave its old
// pictures in front of the new ones.
void TimeBarControlAppearance::LoadItem(std::int32_t item) {
    // The item id is the row number, so the order of the table has to match the order of the part
    // and item enumerators. A new enumerator needs its row at the same position.
    const ItemPictures& pictures = kItemPictures[item];
    const int brightness = ColorManager::GetBrightness();
    // The theme's distance from 50 is scaled by the weight and added back to 50. Brightness 80
    // with weight 50 gives 30 * 0.5 + 50 = 65; with weight 0 the result is 50 whatever the theme.
    const int level = timebar::SaturateTo<std::int32_t>((brightness - 50.0) * (pictures.weight / 100.0) + 50.0);
    const ResourceCollection* collection = GetResourceCollection();
    ImageList& list = mImages[static_cast<std::size_t>(item)];
    const auto name = [&](int state) -> const char* {
        // Just the name changes here. The number of states still comes from the table row, so with
        // the work bar the time thumb gets this same picture three times and its state indices
        // stay usable.
        if (item == partValue_Time && mWorkBarUsed) return kWorkBarTimeThumb;
        return pictures.names[state];
    };
    const bool threePictures = pictures.names[1] != nullptr;
    // The states are added in the order normal, pressed, hover, which is the numbering that
    // GetItemState returns.
    for (int state = 0; state < (threePictures ? 3 : 1); ++state) {
        const char* picture = name(state);
        // The key packs item and state into one number: item 2 in state 1 is stored under 7. As
        // state stays below 3, two items cannot share a key.
        mImageNames.emplace(item * 3 + state, qelcore::utility::ImmutableString(picture));
        // Single pictures go through the adjusting call even at the neutral level; the shortcut is
        // for three-picture items.
        if (threePictures && level == kNeutralBrightness)
            list.Add(Bitmap::GetBitmap(collection, picture));
        else
            list.Add(Bitmap::GetBrightnessAdjustedBitmap(collection, picture, level));
    }
}

// Fills names, pictures, extents and digits. It empties the name table but not the picture lists
// or the digits, so a repeated load has to go through ReloadImages. The layout methods read the
// extents set here and therefore have to run afterwards.
void TimeBarControlAppearance::LoadImages() {
    mImageNames.clear();
    for (std::int32_t item = 0; item < itemCount; ++item) {
        LoadItem(item);
        // Taken after LoadItem, because the size comes from the pictures just added.
        mExtents[static_cast<std::size_t>(item)] = mImages[static_cast<std::size_t>(item)].Size();
    }
    // Integer division drops the odd pixel: a thumb 15 wide gives 7. LayOutBiases uses this value
    // to center the navigation thumb.
    mHalfNaviThumbWidth = mExtents[partValue_NaviTime].width / 2;
    // Added in the order 0 to 9, so a digit's value is its index in the list. Digits do not follow
    // the theme's brightness.
    for (const char* digit : kDigitNames) mDigits.Add(Bitmap::GetBitmap(GetResourceCollection(), digit));
}

// Empties the lists before filling them again, since LoadImages appends. The extents are renewed
// with the pictures, while tops and biases keep their values until they are laid out again.
void TimeBarControlAppearance::ReloadImages() {
    // The cached ruler was drawn with the old pictures.
    mRulerCacheDirty = true;
    for (auto& list : mImages) list.Clear();
    mDigits.Clear();
    LoadImages();
}

// Sets the vertical position of the items from their picture heights, so the extents must be
// loaded. Several lines read tops written a few lines earlier, which fixes their order. The small
// layout puts the ruler below the navigation strip and returns early; the normal layout branches
// again on the work bar and the disc markers.
void TimeBarControlAppearance::LayOutTops() {
    const auto h = [&](std::int32_t i) { return mExtents[static_cast<std::size_t>(i)].height; };
    auto& top = mTops;
    const std::int32_t t = LayoutStep();
    const bool editor = Plov::GetApplicationType() == kApplicationTypeEditor;

    top[partValue_NaviTime] = 0;
    // Joined and video marks share one row at 2; the audio marks follow five pixels lower, so a
    // split span shows as two rows.
    for (std::int32_t i :
         timebar::Ids{partValue_NaviMarkIn, partValue_NaviVideoMarkIn, partValue_NaviMarkOut,
                      partValue_NaviVideoMarkOut, partValue_NaviMarkCenter, partValue_NaviVideoMarkCenter})
        top[i] = 2;
    for (std::int32_t i :
         timebar::Ids{partValue_NaviAudioMarkIn, partValue_NaviAudioMarkOut, partValue_NaviAudioMarkCenter})
        top[i] = 7;

    if (mSmallHeight) {
        // Top of the ruler in the small layout, two pixels below the height of the zoom bar: a bar
        // 14 high gives 16.
        const std::int32_t s = h(partValue_ZoomCenter) + 2;
        for (std::int32_t i :
             timebar::Ids{partValue_ZoomIn, partValue_ZoomOut, partValue_ZoomCenter, std::int32_t(itemNaviTrack)})
            top[i] = 3;
        top[itemRulerTrack] = s;
        for (std::int32_t i : timebar::Ids{partValue_MarkIn, partValue_VideoMarkIn, partValue_MarkOut,
                                           partValue_VideoMarkOut, partValue_MarkCenter, partValue_VideoMarkCenter})
            top[i] = s - 2;
        // Audio marks sit 13 pixels below the video marks, which are at s - 2.
        for (std::int32_t i : timebar::Ids{partValue_AudioMarkIn, partValue_AudioMarkOut, partValue_AudioMarkCenter})
            top[i] = s + 11;
        top[partValue_MarkGripper] = s + 6;
        top[partValue_VideoMarkGripper] = s + 2;
        top[partValue_AudioMarkGripper] = s + 12;
        top[partValue_TimeMin] = top[partValue_TimeMax] = s - 3;
        // Aligned from the bottom: the thumb ends 6 pixels above the lower edge of the ruler. With
        // s = 16, a ruler 30 high and a thumb 18 high, the top is 22 and the thumb ends at 40, the
        // ruler at 46.
        top[partValue_Time] = s + h(itemRulerTrack) - h(partValue_Time) - 6;
        // Hangs on the thumb's top, so it has to come after the line above.
        top[partValue_TimeFrame] = top[partValue_TimeFrameEnd] = top[partValue_Time] + 11;
        top[itemTickMajorUp] = s + h(itemRulerTrack) - h(itemTickMajorUp) - 4;
        top[itemTickMinorUp] = s + h(itemRulerTrack) - h(itemTickMinorUp) - 4;
        // The upward ticks end 4 pixels above the ruler's lower edge and the downward ones begin 3
        // above it, which leaves one free row between them.
        top[itemTickMajorDown] = top[itemTickMinorDown] = s + h(itemRulerTrack) - 3;
        top[partValue_MarkerMon] = s + h(itemRulerTrack) - h(partValue_MarkerMon) - 7;
        top[partValue_NestedMarkerMon] = s + h(itemRulerTrack) - h(partValue_NestedMarkerMon) - 7;
        // The duration bar overlaps the lowest 11 pixels of its marker, so the marker's top must
        // be set first.
        top[partValue_MarkerDurationMon] = top[partValue_MarkerMon] + h(partValue_MarkerMon) - 11;
        top[partValue_NestedMarkerDurationMon] = top[partValue_NestedMarkerMon] + h(partValue_NestedMarkerMon) - 11;
        // Tops of the work area, disc, beat and plain marker items are not touched in this layout
        // and keep whatever they held.
        return;
    }

    for (std::int32_t i : timebar::Ids{partValue_ZoomIn, partValue_ZoomOut, partValue_ZoomCenter}) top[i] = 4;
    top[itemNaviTrack] = 3;
    // The scaled step enters the ruler's position; the offsets added to it below are plain pixel
    // counts.
    top[itemRulerTrack] = t;
    top[partValue_MarkIn] = top[partValue_MarkOut] = t + 2;
    for (std::int32_t i : timebar::Ids{partValue_VideoMarkIn, partValue_VideoMarkOut, partValue_MarkCenter,
                                       partValue_VideoMarkCenter, partValue_TimeMin, partValue_TimeMax})
        top[i] = t + 1;
    for (std::int32_t i : timebar::Ids{partValue_AudioMarkIn, partValue_AudioMarkOut, partValue_AudioMarkCenter})
        top[i] = t + 14;
    top[partValue_MarkGripper] = t + 7;
    top[partValue_VideoMarkGripper] = t + 2;
    top[partValue_AudioMarkGripper] = t + 16;
    // Lower edge of the ruler, from which the thumb, ticks and markers below are measured.
    const std::int32_t ruler = t + h(itemRulerTrack);
    // With a work bar the thumb straddles the ruler's lower edge, otherwise it stands on it. For
    // an edge at 33 and a thumb 20 high the tops are 33 - 10 + 1 = 24 and 33 - 20 + 1 = 14.
    top[partValue_Time] = mWorkBarUsed ? ruler - h(partValue_Time) / 2 + 1 : ruler - h(partValue_Time) + 1;
    top[partValue_TimeFrame] = top[partValue_TimeFrameEnd] = top[partValue_Time] + 11;
    top[itemTickMajorUp] = ruler - h(itemTickMajorUp);
    top[itemTickMinorUp] = ruler - h(itemTickMinorUp);
    top[itemTickMajorDown] = top[itemTickMinorDown] = ruler + 1;
    // Without a work bar the markers stand on the ruler's edge and their duration bars overlap
    // them by 4 pixels. The return leaves the tops of the work area, disc and beat items as they
    // were.
    if (!mWorkBarUsed) {
        top[partValue_MarkerMon] = ruler - h(partValue_MarkerMon);
        top[partValue_NestedMarkerMon] = ruler - h(partValue_NestedMarkerMon);
        top[partValue_MarkerDurationMon] = top[partValue_MarkerMon] + h(partValue_MarkerMon) - 4;
        top[partValue_NestedMarkerDurationMon] = top[partValue_NestedMarkerMon] + h(partValue_NestedMarkerMon) - 4;
        return;
    }
    // Here the plain marker moves down into the work track, ending 7 pixels above its lower edge,
    // and the nested marker stands above the ruler's edge. In the other cases both hang from the
    // edge.
    if (mDVDMarkersUsed && editor) {
        top[partValue_Marker] = ruler + h(itemWorkTrack) - h(partValue_Marker) - 7;
        top[partValue_NestedMarker] = ruler - h(partValue_NestedMarker);
    } else {
        top[partValue_Marker] = top[partValue_NestedMarker] = ruler;
    }
    // Derived from the marker tops chosen in the branch above, so it cannot move before it.
    top[partValue_MarkerDuration] = top[partValue_Marker] + h(partValue_Marker) - 4;
    top[partValue_NestedMarkerDuration] = top[partValue_NestedMarker] + h(partValue_NestedMarker) - 4;
    if (mDVDMarkersUsed) {
        // The minor tick ends at the ruler's edge, so the editor value comes to ruler - 4.
        // Otherwise the marker's height counts: with a marker 12 high the disc markers start at
        // ruler - 8.
        const std::int32_t disc =
            editor ? top[itemTickMinorUp] + h(itemTickMinorUp) - 4 : ruler - h(partValue_Marker) + 4;
        for (std::int32_t i : timebar::Ids{partValue_DVDMenuMarker, partValue_DVDSceneMarker, partValue_DVDStopMarker})
            top[i] = disc;
    }
    top[itemBeatMarker] = ruler - h(partValue_Marker) + 4;
    top[itemWorkTrack] = top[partValue_WorkArea] = ruler;
    top[partValue_WorkOut] = top[partValue_WorkIn] = 1;
    top[partValue_WorkCenter] = 3;
    top[partValue_NaviWorkIn] = top[partValue_NaviWorkOut] = 5;
    top[partValue_NaviWorkArea] = 6;
}

// A bias is the horizontal distance from the position of an item's time to the left edge of its
// picture; a negative one moves the picture left. FitsBetween adds it to the unbiased offsets.
// Extents and the half width of the navigation thumb have to be loaded first.
void TimeBarControlAppearance::LayOutBiases() {
    const auto w = [&](std::int32_t i) { return mExtents[static_cast<std::size_t>(i)].width; };
    auto& bias = mBiases;
    const bool editor = Plov::GetApplicationType() == kApplicationTypeEditor;
    // Centers the picture on its time; a width of 15 gives -7.
    bias[partValue_Time] = -(w(partValue_Time) / 2);
    bias[partValue_NaviTime] = -mHalfNaviThumbWidth;
    for (std::int32_t i : timebar::Ids{partValue_MarkGripper, partValue_VideoMarkGripper, partValue_AudioMarkGripper})
        bias[i] = -(w(i) / 2);
    bias[partValue_ZoomIn] = -3;
    bias[partValue_ZoomOut] = 2 - w(partValue_ZoomOut);
    // The center begins exactly where the left thumb ends. A left thumb 10 wide covers -3 to 7,
    // and 10 - 3 = 7.
    bias[partValue_ZoomCenter] = w(partValue_ZoomIn) - 3;
    // The in thumb's picture ends 3 pixels to the right of its time, while the out thumb below
    // begins 2 pixels to the left of its own, so each lies mostly outside the span.
    for (std::int32_t i : timebar::Ids{partValue_MarkIn, partValue_VideoMarkIn, partValue_AudioMarkIn})
        bias[i] = 3 - w(i);
    for (std::int32_t i : timebar::Ids{partValue_MarkOut, partValue_VideoMarkOut, partValue_AudioMarkOut}) bias[i] = -2;
    for (std::int32_t i :
         timebar::Ids{partValue_Marker, partValue_NestedMarker, partValue_MarkerMon, partValue_NestedMarkerMon})
        bias[i] = -1;
    for (std::int32_t i : timebar::Ids{partValue_DVDMenuMarker, partValue_DVDSceneMarker, partValue_DVDStopMarker})
        bias[i] = editor ? -1 : -5;
    // Ends exactly at the in time, with the out marks of the range below starting at theirs.
    for (std::int32_t i : timebar::Ids{partValue_NaviMarkIn, partValue_NaviVideoMarkIn, partValue_NaviAudioMarkIn})
        bias[i] = -w(i);
    for (std::int32_t i :
         timebar::Ids{partValue_TimeFrame, partValue_TimeFrameEnd, partValue_MarkerDuration,
                      partValue_NestedMarkerDuration, partValue_MarkerDurationMon, partValue_NestedMarkerDurationMon,
                      partValue_MarkCenter, partValue_VideoMarkCenter, partValue_AudioMarkCenter})
        bias[i] = 0;
    // Runs over consecutive enumerators, so an item inserted between these two ids gets a bias of
    // 0 as well.
    for (std::int32_t i = partValue_NaviMarkOut; i <= std::int32_t(itemRulerTrack); ++i) bias[i] = 0;
    for (std::int32_t i = itemTickMajorUp; i <= std::int32_t(itemTickMinorDown); ++i) bias[i] = 0;
    // Biases of the work area items stay as they are when there is no work bar.
    if (!mWorkBarUsed) return;
    bias[itemWorkTrack] = 0;
    bias[partValue_WorkOut] = -5;
    bias[partValue_WorkIn] = -6;
    for (std::int32_t i : timebar::Ids{partValue_WorkCenter, partValue_NaviWorkArea}) bias[i] = -(w(i) / 2);
    bias[partValue_NaviWorkIn] = bias[partValue_NaviWorkOut] = -1;
    // Leaves room for the WorkIn picture before the work area starts.
    bias[partValue_WorkArea] = w(partValue_WorkIn);
}

// Gives the picture index: 0 normal, 1 pressed, 2 hover. mDraggedPart names both the part being
// dragged and the one under the mouse; mouse capture tells them apart and wins over hover. Items
// past partValue_NaviWorkArea, such as tracks and ticks, stay at 0. The number of pictures the
// item has plays no part here.
std::int32_t TimeBarControlAppearance::GetItemState(std::int32_t item) const {
    if (item > partValue_NaviWorkArea || item != mDraggedPart) return 0;
    if (IsMouseCaptured()) return 1;
    return mHover ? 2 : 0;
}

const ImageList& TimeBarControlAppearance::GetItemImages(std::int32_t item) const {
    // A static empty list, so the returned reference stays good for an invalid id too.
    static const ImageList kNone;
    return ValidItem(item) ? mImages[static_cast<std::size_t>(item)] : kNone;
}

// An invalid id gives an empty extent, so callers can do arithmetic with the result without
// testing the id.
Extent TimeBarControlAppearance::GetItemExtent(std::int32_t item) const {
    return ValidItem(item) ? mExtents[static_cast<std::size_t>(item)] : Extent{};
}

// Returns 0 for an invalid id, which is also a real top, so it cannot serve as an error sign.
std::int32_t TimeBarControlAppearance::GetItemTop(std::int32_t item) const {
    return ValidItem(item) ? mTops[static_cast<std::size_t>(item)] : 0;
}

std::int32_t TimeBarControlAppearance::GetItemBias(std::int32_t item) const {
    return ValidItem(item) ? mBiases[static_cast<std::size_t>(item)] : 0;
}

bool TimeBarControlAppearance::IsItemVisible(std::int32_t item) const {
    return ValidItem(item) && mVisible.test(static_cast<std::size_t>(item));
}

// Overrides the value from LayOutTops until the next layout writes it again; an invalid id is
// ignored.
void TimeBarControlAppearance::SetItemTop(std::int32_t item, std::int32_t top) {
    if (ValidItem(item)) mTops[static_cast<std::size_t>(item)] = top;
}

void TimeBarControlAppearance::SetItemBias(std::int32_t item, std::int32_t bias) {
    if (ValidItem(item)) mBiases[static_cast<std::size_t>(item)] = bias;
}

void TimeBarControlAppearance::SetItemVisible(std::int32_t item, bool visible) {
    if (ValidItem(item)) mVisible.set(static_cast<std::size_t>(item), visible);
}

// The limit is partValue_Count, not itemCount: navigation flags exist for parts, not for the
// purely drawn items.
bool TimeBarControlAppearance::IsNavigationPart(std::int32_t part) const {
    return part >= 0 && part < partValue_Count && mNavigationParts.test(static_cast<std::size_t>(part));
}

void TimeBarControlAppearance::SetNavigationPart(std::int32_t part, bool navigation) {
    if (part >= 0 && part < partValue_Count) mNavigationParts.set(static_cast<std::size_t>(part), navigation);
}

}  // namespace Tuvex

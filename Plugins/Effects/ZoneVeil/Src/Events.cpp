// Keeping the corners a rectangle, and the custom interface in the host's
// composition window: picking, dragging and drawing the outline.
#include <algorithm>
#include <cstdlib>

#include "Varn/TwinbelSupport.h"
#include "Win/Gdi.h"
#include "ZoneVeil.h"

namespace ZoneVeil {

namespace {

// User edits and mouse gestures are turned into corner positions that stay an upright rectangle.
// KeepRectangle repairs the neighbours after one corner was edited, while HandleEvent routes
// clicks, drags and redraws in the composition window. A click picks a corner or the whole quad
// and stores the choice and mouse position in the event's continuation slots; each drag step reads
// those slots, moves the corners and stores the new position. Nothing is remembered in this code
// itself, so a drag depends on those slots coming back with the next event.
EffectPointDef& Point(EffectParamDef** params, std::int32_t index) { return params[index]->u.point; }

// The flag shares the id field with the parameter's id, so it is OR-ed in and the other bits stay
// as they were.
void MarkChanged(EffectParamDef** params, std::int32_t index) { params[index]->id |= kParamChangedFlag; }

// Copies one coordinate; the corner counts as changed only when it differs.
void CopyCoordinate(EffectParamDef** params, std::int32_t to, std::int32_t EffectPointDef::*axis, std::int32_t value) {
    if (Point(params, to).*axis == value) return;
    Point(params, to).*axis = value;
    MarkChanged(params, to);
}

// Clamping replaces wrap-around: pixel 40000 becomes 2621440000 in 16.16, beyond the 32-bit range,
// so it is held at INT32_MAX, whose integer part is 32767.
std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The signed upper 16 bits of a 16.16 value.
std::int16_t IntegerPart(std::int32_t v) { return static_cast<std::int16_t>(v >> 16); }

EffectFixedPoint FixedFromPixels(std::int64_t x, std::int64_t y) {
    return {Saturate(x * 65536), Saturate(y * 65536)};
}

// The delta is in whole pixels, so the fraction survives: 10.5 moved by 3 gives 13.5. The sum is
// made in 64 bits before clamping. A zero delta still marks the corner as changed, unlike
// CopyCoordinate.
void MoveBy(EffectParamDef** params, std::int32_t index, std::int32_t EffectPointDef::*axis, std::int16_t delta) {
    Point(params, index).*axis = Saturate(std::int64_t(Point(params, index).*axis) + std::int64_t(delta) * 65536);
    MarkChanged(params, index);
}

// Slot 0 holds the grabbed handle, slots 1 and 2 the mouse position the next step is measured
// from, and slot 3 is 0 until Drag has made a step.
void StartDrag(EffectEventExtra* e, std::int64_t handle) {
    e->sendDrag = 1;
    e->continuation[0] = handle;
    e->continuation[1] = e->mouseX;
    e->continuation[2] = e->mouseY;
    e->continuation[3] = 0;
    e->outFlags = kEventOutHandled;
}

// The reach is 6 pixels inclusive on each axis: with a corner at x = 100, a mouse at 106 hits and
// 107 misses. Where corners lie close together, the first match in the order of the table wins.
std::int64_t HandleCornerHit(EffectParamDef** params, std::int16_t mx, std::int16_t my) {
    struct Candidate {
        std::int32_t index;
        DragHandle code;
    };
    const Candidate order[] = {{kEffectMaskingTopLeft, kDragTopLeft},
                               {kEffectMaskingTopRight, kDragTopRight},
                               {kEffectMaskingBottomRight, kDragBottomRight},
                               {kEffectMaskingBottomLeft, kDragBottomLeft}};
    for (const Candidate& c : order) {
        const int x = IntegerPart(Point(params, c.index).x), y = IntegerPart(Point(params, c.index).y);
        if (std::abs(mx - x) <= 6 && std::abs(my - y) <= 6) return c.code;
    }
    return kDragNone;
}

void Click(EffectInData* in, EffectParamDef** params, EffectEventExtra* e) {
    const EffectCoordCallbacks* cb = e->callbacks;
    EffectFixedPoint p = FixedFromPixels(e->mouseX, e->mouseY);
    // The callbacks chain from frame to source and then from composition to layer, so the order is
    // fixed. The corners are stored in layer coordinates, and the mouse must be in the same space
    // before it is compared.
    if (cb && cb->frameToSource) cb->frameToSource(cb->refcon, e->contextHandle, &p);
    if (cb && cb->compToLayer) cb->compToLayer(cb->refcon, e->contextHandle, in->currentTime, in->timeScale, &p);
    const std::int16_t mx = IntegerPart(p.x), my = IntegerPart(p.y);
    // Corners are tried before the interior, because part of each corner's reach lies inside the
    // rectangle and would otherwise start a move of the whole quad.
    if (const std::int64_t corner = HandleCornerHit(params, mx, my); corner != kDragNone) {
        StartDrag(e, corner);
        return;
    }
    // Two opposite corners are enough here as long as the four form a rectangle. PtInRect counts
    // the left and top edges as inside but not the right and bottom ones.
    const RECT rect{IntegerPart(Point(params, kEffectMaskingTopLeft).x), IntegerPart(Point(params, kEffectMaskingTopLeft).y),
                    IntegerPart(Point(params, kEffectMaskingBottomRight).x),
                    IntegerPart(Point(params, kEffectMaskingBottomRight).y)};
    if (PtInRect(&rect, POINT{mx, my}))
        StartDrag(e, kDragQuad);
    else
        e->continuation[0] = kDragNone;
}

void Drag(EffectParamDef** params, EffectEventExtra* e) {
    const std::int64_t handle = e->continuation[0];
    // The last branch of the choice below takes whatever is left as the bottom-left corner, so
    // other values must be turned away here.
    if (handle < kDragQuad || handle > kDragBottomRight) return;
    const EffectCoordCallbacks* cb = e->callbacks;
    EffectFixedPoint now = FixedFromPixels(e->mouseX, e->mouseY);
    // The earlier position is kept in frame pixels and converted again now, so both ends of the
    // step go through the same mapping.
    EffectFixedPoint before = FixedFromPixels(static_cast<std::int16_t>(e->continuation[1]),
                                              static_cast<std::int16_t>(e->continuation[2]));
    if (cb && cb->frameToSource) {
        cb->frameToSource(cb->refcon, e->contextHandle, &now);
        cb->frameToSource(cb->refcon, e->contextHandle, &before);
    }
    // Whole parts are subtracted, not the fractions rounded, so errors do not build up over a
    // drag: positions 10.0, 10.6 and 11.2 give steps of 0 and 1, in total 11 - 10.
    const auto dx = static_cast<std::int16_t>(IntegerPart(now.x) - IntegerPart(before.x));
    const auto dy = static_cast<std::int16_t>(IntegerPart(now.y) - IntegerPart(before.y));
    constexpr auto X = &EffectPointDef::x;
    constexpr auto Y = &EffectPointDef::y;

    if (handle == kDragQuad) {
        // Moving all four corners by the same amount keeps the rectangle's size and shape, barring
        // clamping.
        for (std::int32_t i = kEffectMaskingTopLeft; i <= kEffectMaskingBottomLeft; ++i) {
            MoveBy(params, i, X, dx);
            MoveBy(params, i, Y, dy);
        }
        e->outFlags = kEventOutHandled;
    } else {
        struct Follow {
            std::int32_t corner, xFollower, yFollower;
        };
        // Each corner drags the neighbour sharing its x and the one sharing its y.
        const Follow follow = handle == kDragTopLeft      ? Follow{kEffectMaskingTopLeft, kEffectMaskingBottomLeft, kEffectMaskingTopRight}
                              : handle == kDragTopRight   ? Follow{kEffectMaskingTopRight, kEffectMaskingBottomRight, kEffectMaskingTopLeft}
                              : handle == kDragBottomRight ? Follow{kEffectMaskingBottomRight, kEffectMaskingTopRight, kEffectMaskingBottomLeft}
                                                          : Follow{kEffectMaskingBottomLeft, kEffectMaskingTopLeft, kEffectMaskingBottomRight};
        // Dragging the top left by (5, 3) moves that corner by both, the bottom left by 5 in x and
        // the top right by 3 in y; the bottom right stays put.
        MoveBy(params, follow.corner, X, dx);
        MoveBy(params, follow.corner, Y, dy);
        MoveBy(params, follow.xFollower, X, dx);
        MoveBy(params, follow.yFollower, Y, dy);
    }
    // Storing the present position makes the next step relative to this one; otherwise movement
    // already applied would be added again.
    e->sendDrag = 1;
    e->continuation[1] = e->mouseX;
    e->continuation[2] = e->mouseY;
    e->continuation[3] = 1;
    // This must follow the lines above, since it takes back the request for more drag events and
    // drops the handle once the last step has been applied.
    if (e->lastTime) {
        e->continuation[0] = kDragNone;
        e->sendDrag = 0;
    }
}

// This is Click's conversion run backwards, layer to composition and then source to frame. Without
// callbacks the point passes through unchanged, and any fraction the mapping yields is rounded
// down.
void LayerToFrame(EffectInData* in, EffectEventExtra* e, std::int16_t x, std::int16_t y, float& fx, float& fy) {
    const EffectCoordCallbacks* cb = e->callbacks;
    EffectFixedPoint p = FixedFromPixels(x, y);
    if (cb && cb->layerToComp) cb->layerToComp(cb->refcon, e->contextHandle, in->currentTime, in->timeScale, &p);
    if (cb && cb->sourceToFrame) cb->sourceToFrame(cb->refcon, e->contextHandle, &p);
    fx = IntegerPart(p.x);
    fy = IntegerPart(p.y);
}

void DrawQuad(EffectInData* in, EffectParamDef** params, EffectEventExtra* e) {
    float fx[4], fy[4];
    for (int i = 0; i < 4; ++i) {
        // RoundFixed is also what Render uses for the mask, so the outline starts from the same
        // whole pixels as the rendered edge; 10.5 becomes 11.
        const EffectPointDef& p = Point(params, kEffectMaskingTopLeft + i);
        LayerToFrame(in, e, RoundFixed(p.x), RoundFixed(p.y), fx[i], fy[i]);
    }
    const EffectBasicSuite* basic = Varn::TwinbelSupport::SDKCallback_GetTwinbelBasicSuite();
    if (!basic || !basic->acquireSuite || !basic->releaseSuite) return;
    const void* draw = nullptr;
    const void* supplier = nullptr;
    const void* surface = nullptr;
    const void* path = nullptr;
    basic->acquireSuite(kPennikDrawSuite, kPennikDrawSuiteVersion, &draw);
    basic->acquireSuite(kPennikSupplierSuite, kPennikSupplierSuiteVersion, &supplier);
    basic->acquireSuite(kPennikSurfaceSuite, kPennikSurfaceSuiteVersion, &surface);
    basic->acquireSuite(kPennikPathSuite, kPennikPathSuiteVersion, &path);
    // Drawing needs all four suites. If one is missing the outline is skipped, and the releases
    // below still return those that were obtained.
    if (draw && supplier && surface && path) {
        const auto* drawSuite = static_cast<const PennikDrawSuite1*>(draw);
        const auto* supplierSuite = static_cast<const PennikSupplierSuite1*>(supplier);
        const auto* surfaceSuite = static_cast<const PennikSurfaceSuite2*>(surface);
        const auto* pathSuite = static_cast<const PennikPathSuite1*>(path);
        void* drawingRef = (*e->contextHandle)->drawingRef;
        void* supplierRef = nullptr;
        void* surfaceRef = nullptr;
        drawSuite->getSupplier(drawingRef, &supplierRef);
        drawSuite->getSurface(drawingRef, &surfaceRef);
        // The surface state is saved before stroking and restored after the path and pen are
        // disposed of, so the two calls must stay paired.
        surfaceSuite->saveState(surfaceRef);
        const PennikColor white{1.0f, 1.0f, 1.0f, 1.0f};
        void* pen = nullptr;
        void* outline = nullptr;
        supplierSuite->newPen(supplierRef, &white, 1.0f, &pen);
        supplierSuite->newPath(supplierRef, &outline);
        pathSuite->moveTo(outline, fx[0], fy[0]);
        // The closing 0 brings the line back to the first corner, giving four sides.
        for (const int i : {1, 2, 3, 0}) pathSuite->lineTo(outline, fx[i], fy[i]);
        surfaceSuite->strokePath(surfaceRef, pen, outline);
        supplierSuite->disposeObject(supplierRef, outline);
        supplierSuite->disposeObject(supplierRef, pen);
        surfaceSuite->restoreState(surfaceRef);
    }
    if (path) basic->releaseSuite(kPennikPathSuite, kPennikPathSuiteVersion);
    if (surface) basic->releaseSuite(kPennikSurfaceSuite, kPennikSurfaceSuiteVersion);
    if (supplier) basic->releaseSuite(kPennikSupplierSuite, kPennikSupplierSuiteVersion);
    if (draw) basic->releaseSuite(kPennikDrawSuite, kPennikDrawSuiteVersion);
}

}  // namespace

// The edited corner leads and its opposite stays fixed. With a rectangle from (0, 0) to (100, 50),
// moving the top left to (10, 20) sets the top right to (100, 20) and the bottom left to (10, 50).
// An index that is not a corner changes nothing.
void KeepRectangle(EffectParamDef** params, std::int32_t index) {
    constexpr auto X = &EffectPointDef::x;
    constexpr auto Y = &EffectPointDef::y;
    switch (index) {
        case kEffectMaskingTopLeft:
            CopyCoordinate(params, kEffectMaskingTopRight, Y, Point(params, index).y);
            CopyCoordinate(params, kEffectMaskingBottomLeft, X, Point(params, index).x);
            break;
        case kEffectMaskingTopRight:
            CopyCoordinate(params, kEffectMaskingTopLeft, Y, Point(params, index).y);
            CopyCoordinate(params, kEffectMaskingBottomRight, X, Point(params, index).x);
            break;
        case kEffectMaskingBottomRight:
            CopyCoordinate(params, kEffectMaskingTopRight, X, Point(params, index).x);
            CopyCoordinate(params, kEffectMaskingBottomLeft, Y, Point(params, index).y);
            break;
        case kEffectMaskingBottomLeft:
            CopyCoordinate(params, kEffectMaskingTopLeft, X, Point(params, index).x);
            CopyCoordinate(params, kEffectMaskingBottomRight, Y, Point(params, index).y);
            break;
        default:
            break;
    }
}

void HandleEvent(EffectInData* in, EffectParamDef** params, EffectEventExtra* e) {
    // A click that arrives with sendDrag already set is handled as a drag step, so the stored
    // handle is used instead of being picked again.
    if (e->eventType == kEventClick && e->sendDrag) e->eventType = kEventDrag;
    if ((*e->contextHandle)->windowType != kWindowComposition) return;
    switch (e->eventType) {
        case kEventClick: Click(in, params, e); break;
        case kEventDrag: Drag(params, e); break;
        case kEventDraw:
            DrawQuad(in, params, e);
            e->outFlags = kEventOutHandled;
            break;
        default: break;
    }
}

}  // namespace ZoneVeil

#pragma once
// The host's composition window: real pixels, a zoom and an offset between
// layer and composition, and a second offset between source and frame
// (window) coordinates. The drawing suites stroke on it and record each call.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EffectHost/EffectEvents.h"

namespace EffectHost {

class CompositionWindow {
public:
    CompositionWindow(std::int32_t width, std::int32_t height);
    ~CompositionWindow();
    CompositionWindow(const CompositionWindow&) = delete;
    CompositionWindow& operator=(const CompositionWindow&) = delete;

    // composition = layer * zoom + offset; frame = source + frame offset.
    void SetZoom(double zoom) { zoom_ = zoom; }
    void SetOffset(double x, double y);
    void SetFrameOffset(double x, double y);
    void Clear();  // the window's dark background

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // Pixel as 0xAARRGGBB.
    std::uint32_t PixelAt(std::int32_t x, std::int32_t y) const;
    bool WritePng(const std::filesystem::path& path) const;

    // The calls the drawing suites saw, in order ("moveTo 10 20", "stroke", ...):
    // the latest few hundred at least, since the last ClearDrawLog (a
    // plug-in draws on every event while the user works with it).
    const std::vector<std::string>& DrawLog() const { return log_; }
    void ClearDrawLog() { log_.clear(); }
    std::size_t LiveDrawObjects() const;

    const EffectCoordCallbacks* Callbacks() const { return &callbacks_; }

    // Services behind the suites and callbacks.
    void LayerToComp(EffectFixedPoint& p) const;
    void CompToLayer(EffectFixedPoint& p) const;
    void SourceToFrame(EffectFixedPoint& p) const;
    void FrameToSource(EffectFixedPoint& p) const;
    void Log(std::string line);
    void* NewPen(const PennikColor& color, float width);
    void* NewPath();
    bool Dispose(void* object);
    bool MoveTo(void* path, float x, float y);
    bool LineTo(void* path, float x, float y);
    bool Stroke(void* pen, void* path);
    void Save();
    void Restore();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::int32_t width_, height_;
    double zoom_ = 1, offsetX_ = 0, offsetY_ = 0, frameX_ = 0, frameY_ = 0;
    std::vector<std::string> log_;
    EffectCoordCallbacks callbacks_{};
};

// The four drawing suites, acting on the window given as drawing reference.
const PennikDrawSuite1* PennikDraw();
const PennikSupplierSuite1* PennikSupplier();
const PennikSurfaceSuite2* PennikSurface();
const PennikPathSuite1* PennikPath();

}  // namespace EffectHost

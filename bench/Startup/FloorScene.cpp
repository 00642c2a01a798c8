#include "FloorScene.h"

#include <algorithm>
#include <map>

namespace StartupFloor {

namespace {

using Tuvex::Rect;
using Tuvex::Testing::DrawOp;
using Tuvex::Testing::DrawOpKind;

// Where an operation's pixels end up: the copies (blits) that take its
// buffer's pixels on, innermost first, up to the window; its offset and clip
// there. Not shown when a buffer is never copied on.
struct Placement {
    bool shown = false;
    std::vector<std::size_t> chain;
    int dx = 0, dy = 0;
    Rect clip;
};

Placement Place(const std::vector<DrawOp>& ops, std::size_t index, std::size_t end, const void* window) {
    Placement p;
    p.clip = ops[index].clip;
    const void* target = ops[index].target;
    std::size_t from = index + 1;
    while (target != window) {
        std::size_t b = from;
        while (b < end && !(ops[b].kind == DrawOpKind::kBitBlt && ops[b].source == target)) ++b;
        if (b >= end || p.chain.size() > 16) return p;
        const DrawOp& blit = ops[b];
        const int ox = blit.rect.x - blit.sourceAt.x, oy = blit.rect.y - blit.sourceAt.y;
        p.clip = p.clip.Offset(ox, oy).Intersect(blit.rect).Intersect(blit.clip);
        p.dx += ox;
        p.dy += oy;
        p.chain.push_back(b);
        target = blit.target;
        from = b + 1;
    }
    p.shown = true;
    return p;
}

void Move(DrawOp& op, int dx, int dy) {
    op.rect = op.rect.Offset(dx, dy);
    op.clip = op.clip.Offset(dx, dy);
    op.textX += dx;
    op.textY += dy;
    op.shadowX += dx;
    op.shadowY += dy;
    for (Tuvex::Point& point : op.points) point = point + Tuvex::Point(dx, dy);
}

// The pixels an operation can touch.
Rect Reach(const DrawOp& op) {
    if (op.kind != DrawOpKind::kLine) return op.rect;
    const int grow = int(op.lineWidth / 2) + 2;
    const int x0 = std::min(op.rect.x, op.rect.x + op.rect.width), x1 = std::max(op.rect.x, op.rect.x + op.rect.width);
    const int y0 = std::min(op.rect.y, op.rect.y + op.rect.height), y1 = std::max(op.rect.y, op.rect.y + op.rect.height);
    return Rect(x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow);
}

bool IsOpaqueCover(const DrawOp& op) {
    switch (op.kind) {
        case DrawOpKind::kFillRect: return op.color.alpha == 255 && op.opacity >= 1.0f;
        case DrawOpKind::kGradient: return op.color.alpha == 255 && op.secondColor.alpha == 255;
        default: return false;
    }
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

std::vector<SceneItem> PlaceOnScreen(const std::vector<DrawOp>& ops, std::size_t first, std::size_t end,
                                     const void* window, const Rect& bounds) {
    // Every operation in screen coordinates, with what it reaches there.
    struct Placed {
        std::size_t index;
        Placement where;
        DrawOp op;
        Rect reach;
    };
    std::vector<Placed> placed;
    for (std::size_t i = first; i < end; ++i) {
        Placement where = Place(ops, i, end, window);
        if (!where.shown) continue;
        DrawOp op = ops[i];
        Move(op, where.dx + bounds.x, where.dy + bounds.y);
        where.clip = where.clip.Offset(bounds.x, bounds.y).Intersect(bounds);
        const Rect reach = Reach(op).Intersect(where.clip);
        placed.push_back({i, std::move(where), std::move(op), reach});
    }

    // A buffer is drawn apart unless it begins by covering, opaque, all that
    // is drawn into it before it is copied.
    std::map<std::size_t, Rect> groupArea;      // blit -> what its buffer's drawing reaches
    std::map<std::size_t, const Placed*> opening;  // blit -> the first drawing into its buffer
    for (const Placed& p : placed) {
        if (p.op.kind == DrawOpKind::kClear) continue;
        for (std::size_t b : p.where.chain) groupArea[b] = Union(groupArea[b], p.reach);
        if (!p.where.chain.empty()) opening.try_emplace(p.where.chain.front(), &p);
    }
    std::map<std::size_t, bool> grouped;
    for (const auto& [blit, area] : groupArea) {
        const auto o = opening.find(blit);
        grouped[blit] = o == opening.end() || !IsOpaqueCover(o->second->op) || !Contains(o->second->reach, area);
    }

    // Drawn once: what a later opaque fill covers whole is left out. A fill
    // covers only if every copy that takes it on is opaque.
    std::vector<bool> keep(placed.size(), true);
    std::vector<Rect> covered;
    for (std::size_t k = placed.size(); k-- > 0;) {
        const Placed& p = placed[k];
        if (p.op.kind == DrawOpKind::kBitBlt) continue;
        for (const Rect& c : covered)
            if (!p.reach.IsEmpty() && Contains(c, p.reach)) keep[k] = false;
        bool opaque = keep[k] && IsOpaqueCover(p.op);
        for (std::size_t b : p.where.chain) opaque = opaque && ops[b].opacity >= 1.0f;
        if (opaque) covered.push_back(p.reach);
    }

    std::vector<SceneItem> scene;
    std::vector<std::size_t> open;  // blits whose groups are open, outermost first
    const auto sync = [&](const std::vector<std::size_t>& wanted) {
        std::size_t common = 0;
        while (common < open.size() && common < wanted.size() && open[common] == wanted[common]) ++common;
        while (open.size() > common) {
            scene.push_back({SceneItem::Kind::kGroupEnd, {}, {}, ops[open.back()].opacity});
            open.pop_back();
        }
        for (std::size_t w = common; w < wanted.size(); ++w) {
            scene.push_back({SceneItem::Kind::kGroup, {}, groupArea[wanted[w]], 1.0f});
            open.push_back(wanted[w]);
        }
    };
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const Placed& p = placed[k];
        std::vector<std::size_t> wanted;
        for (auto b = p.where.chain.rbegin(); b != p.where.chain.rend(); ++b)
            if (grouped[*b]) wanted.push_back(*b);
        if (p.op.kind == DrawOpKind::kBitBlt) {
            // The copy of a group closes it; that of a buffer drawn straight
            // is done already.
            if (!grouped[p.index]) continue;
            wanted.push_back(p.index);
            sync(wanted);
            wanted.pop_back();
            sync(wanted);
            continue;
        }
        if (!keep[k] || p.op.kind == DrawOpKind::kClear) continue;
        sync(wanted);
        scene.push_back({SceneItem::Kind::kDraw, p.op, p.where.clip, 1.0f});
    }
    sync({});
    return scene;
}

}  // namespace StartupFloor

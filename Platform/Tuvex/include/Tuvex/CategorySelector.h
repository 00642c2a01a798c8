#pragma once
// A drop-down selector of named categories: it shows the current category's
// name; a click lists the categories in a pop-up menu, and a pick of an
// enabled one selects it and broadcasts SelectionChangedMessage (control id,
// index) on the selector's station. The optional left and right buttons step
// to the previous and next enabled category the same way. Selecting from
// code (SelectedCategoryAtIndex) is silent.
#include <cstdint>
#include <vector>

#include "Tuvex/SelectionChangedMessage.h"
#include "Tuvex/ShortcutManager.h"
#include "Tuvex/SubView.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class CategorySelector : public SubView {
public:
    struct CategorySelectorInfo {
        CategorySelectorInfo(ViewBase* parent, const Rect& rect, std::int32_t id)
            : parent(parent), rect(rect), id(id) {}
        ViewBase* parent;
        Rect rect;
        std::int32_t id;
    };

    struct Category {
        PlatformString name;
        std::int32_t entryID = 0;
        bool enabled = true;
    };

    CategorySelector(ViewBase* parent, const qelcore::utility::ImmutableString& station);

    // Creates the selector under the record's parent; false without one.
    bool CreateCategorySelector(const CategorySelectorInfo& info);
    // The height a selector is made with (24 view pixels at scale 1).
    static std::int32_t GetViewDefaultHeight();

    void ShowLeftButton(bool show);
    void ShowRightButton(bool show);
    bool IsLeftButtonShown() const { return mLeftButton; }
    bool IsRightButtonShown() const { return mRightButton; }

    // The categories are the items of the menu's sub-menu "Popup" (its
    // entries' ids, names and enabled states); a menu without one gives
    // none. The flag and the value are kept as given. Nothing is selected.
    void SetCategories(const MenuRef& menu, bool flag, std::int32_t value);
    const std::vector<Category>& GetCategories() const { return mCategories; }
    // Selects the category at the index without telling anyone; an index
    // outside the list selects none.
    void SelectedCategoryAtIndex(std::int32_t index);
    // -1 when none is selected.
    std::int32_t GetSelectedIndex() const { return mSelected; }
    std::int32_t GetControlID() const { return mControlID; }
    const qelcore::utility::ImmutableString& GetStationID() const { return mStation; }

    // A pick by the user: selects an enabled category and broadcasts; false
    // (and nothing changes) for a disabled one or an index outside the list.
    bool PickCategory(std::int32_t index);

protected:
    void PaintSelf(DC& dc) override;
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;

private:
    Rect LeftButtonRect() const;
    Rect RightButtonRect() const;
    void Step(int direction);

    qelcore::utility::ImmutableString mStation;
    std::int32_t mControlID = 0;
    std::vector<Category> mCategories;
    std::int32_t mSelected = -1;
    bool mLeftButton = true;
    bool mRightButton = true;
    bool mFlag = false;
    std::int32_t mValue = -1;
};

}  // namespace Tuvex

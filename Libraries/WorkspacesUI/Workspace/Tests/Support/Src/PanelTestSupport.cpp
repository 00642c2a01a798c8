/*
 * Supplies the bodies behind the test panels and their fixture. A Panel wraps one of two
 * PanelWindow types; commands reach the window, which checks them against its handled set and logs
 * the accepted ones, and the test reads that log through the Panel. Class registration, view
 * registration and lookup meet in ViewFactory, so the class ids must be known before a view is
 * requested.
 */
#include "PanelTestSupport.h"

namespace WSP::testing {

template <class Base>
bool PanelWindow<Base>::ObeyCommand(const Tuvex::Command& command) {
    // Returning false tells the caller that the command was not taken, and nothing is logged for
    // it.
    if (!handled.count(static_cast<int>(command.GetID()))) return false;
    obeyed.push_back(static_cast<int>(command.GetID()));
    return true;
}

template <class Base>
bool PanelWindow<Base>::FindCommandStatus(int id, bool& enabled, bool&, Tuvex::MenuMark&, Tuvex::PlatformString&) {
    if (!handled.count(id)) return false;
    enabled = true;
    return true;
}

template <class Base>
void PanelWindow<Base>::PaintSelf(Tuvex::DC& dc) {
    // Filled first, so that the label is drawn on top of the colour.
    dc.FillRect(this->ClientRect(false), colour);
    if (!label.empty())
        dc.DrawString(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2)), this->ClientRect(false), label,
                      Tuvex::Color(235, 235, 235), Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter);
}

// The member templates are defined in a source file, so the two window types in use are
// instantiated here by name. Another base class would need its own line.
template class PanelWindow<Tuvex::WindowImpl>;
template class PanelWindow<Tuvex::SubView>;

Panel::Panel(bool subView) {
    if (subView) mWindow = std::make_unique<PanelWindow<Tuvex::SubView>>();
    else mWindow = std::make_unique<PanelWindow<Tuvex::WindowImpl>>();
}

void Panel::Init(Tuvex::Commander* commander) {
    mWindow->SetSuperCommander(commander);
    ++inits;
    lastInit = commander;
}

std::set<int>& Panel::Handled() {
    // dynamic_cast gives null for the SubView kind, which sends control to the static_cast below.
    if (auto* w = dynamic_cast<PanelWindow<Tuvex::WindowImpl>*>(mWindow.get())) return w->handled;
    return static_cast<PanelWindow<Tuvex::SubView>*>(mWindow.get())->handled;
}

void Panel::SetLook(const Tuvex::Color& colour, const Tuvex::PlatformString& label) {
    // One generic lambda serves both window types. It just stores the values, so they show at the
    // next paint; nothing here asks for one.
    WithWindow([&](auto& w) {
        w.colour = colour;
        w.label = label;
    });
}

std::vector<int>& Panel::Obeyed() {
    if (auto* w = dynamic_cast<PanelWindow<Tuvex::WindowImpl>*>(mWindow.get())) return w->obeyed;
    return static_cast<PanelWindow<Tuvex::SubView>*>(mWindow.get())->obeyed;
}

const qelcore::utility::Guid kPanelClass{"{5D1E7A30-4B2C-4F8E-A1D9-0C3B6E2F7A01}"};
const qelcore::utility::Guid kSubPanelClass{"{5D1E7A30-4B2C-4F8E-A1D9-0C3B6E2F7A02}"};

void RegisterPanelClasses() {
    using qelcore::classref::ClassFactory;
    // The two registrations differ in the flag given to the Panel constructor: false makes a
    // WindowImpl panel, true a SubView panel. A new Panel is made on each call of the function.
    ClassFactory::RegisterClassW(kPanelClass, "kPanelClass", "Panel",
                                 [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<Panel>(false)); });
    ClassFactory::RegisterClassW(kSubPanelClass, "kSubPanelClass", "SubPanel",
                                 [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<Panel>(true)); });
}

Panel& PanelOf(const qelcore::utility::PlatformString& viewID) {
    auto view = ViewFactory::Instance()->GetView(viewID);
    return *static_cast<Panel*>(view.get());
}

DragMessages::DragMessages() { qelcore::messaging::AddListener(kStation_Workspace, this); }

// Takes the listener off the station before the object is gone, so that no later message is sent
// to a dead pointer.
DragMessages::~DragMessages() { qelcore::messaging::RemoveListener(kStation_Workspace, this); }

void DragMessages::ListenToMessage(const qelcore::messaging::Message& message) {
    // Other messages on the station match neither test and are ignored.
    if (message.As<ViewContainerResizingStartMessage>()) ++starts;
    if (message.As<ViewContainerResizingEndMessage>()) ++ends;
}

void PanelTest::SetUp() {
    RegisterPanelClasses();
    ViewFactory::ClearViewMap();
    Tuvex::Testing::EventDriver::Reset();
}

void PanelTest::TearDown() {
    Tuvex::Testing::EventDriver::Reset();
    // Views made by this test must not reach the next one, which registers its own under the same
    // ids.
    ViewFactory::DeleteInstance();
    LayoutManager::DeleteInstance();
}

void PanelTest::Register(const qelcore::utility::PlatformString& viewID, bool subView) {
    ViewFactory::RegisterView(subView ? kSubPanelClass : kPanelClass, viewID);
}

}  // namespace WSP::testing

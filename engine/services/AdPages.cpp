/*
 * Draws the ad display's page and banners as UI objects under two root canvases that survive scene
 * loads. Install makes the display, hooks it into the runtime's late update and hands it to
 * AdNetwork. Opening a page builds its object tree, whose buttons call back into the AdPage;
 * AdPageView then refreshes the countdown and destroys the tree once the page is closed. Banners
 * are not pushed here but compared with the display's list at each late update.
 */
#include "engine/services/AdPages.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

const Color PageColor{0.06f, 0.07f, 0.10f, 1};
const Color CreativeColor{0.98f, 0.77f, 0.20f, 1};
const Color InkColor{0.10f, 0.10f, 0.14f, 1};
const Color LightInk{0.92f, 0.93f, 0.96f, 1};
const Color CloseColor{1, 1, 1, 0.18f};
const Color BannerColor{0.20f, 0.48f, 0.90f, 1};

// A root canvas of the ads, kept across scene loads like the ads themselves.
RectTransform* AdsRoot(const char* name) {
    auto* root = CreateUIObject(name);
    root->gameObject()->AddComponent<Canvas>();
    root->gameObject()->DontDestroyOnLoad();
    return root;
}

// One point serves as both anchors and the pivot, so the position is an offset from that point of
// the parent. The close button, at anchor {1,1} with offset {-60,-60} and size 120, spans 180 to
// 60 units from the right edge.
RectTransform* Place(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    auto* rect = CreateUIObject(name, parent);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// Anchors on opposite corners with a zero size delta make the rectangle match its parent and
// follow its size.
void Stretch(RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
}

UIImage* Fill(RectTransform* rect, Color color, bool catchesTouches) {
    auto* image = rect->gameObject()->AddComponent<UIImage>();
    image->SetColor(color);
    image->SetRaycastTarget(catchesTouches);
    return image;
}

Text* Label(RectTransform* parent, const std::string& text, float size, Color color) {
    auto* rect = CreateUIObject("Label", parent);
    Stretch(rect);
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    // Labels stay out of raycasts, so the image beneath is what a press hits.
    label->SetRaycastTarget(false);
    return label;
}

void OnClick(RectTransform* rect, std::function<void()> action) {
    rect->gameObject()->AddComponent<Button>()->onClick.AddListener(std::move(action));
}

GameObject* BuildPage(const std::shared_ptr<AdPage>& page) {
    auto* root = AdsRoot("AdPage");
    auto* view = root->gameObject()->AddComponent<AdPageView>();
    view->page = page;
    // The view owns a share of the page, but the button handlers hold it weakly, so a leftover
    // handler neither keeps it alive nor reaches a dead one.
    const std::weak_ptr<AdPage> weak = page;

    // The whole page is the ad: a touch anywhere but on the close button is a click on it, and
    // nothing reaches the game beneath.
    auto* backdrop = CreateUIObject("Backdrop", root);
    Stretch(backdrop);
    Fill(backdrop, PageColor, true);
    OnClick(backdrop, [weak] {
        if (auto open = weak.lock()) open->Click();
    });

    auto* creative = Place("Creative", backdrop, {0.5f, 0.5f}, {0, 0}, {860, 860});
    // The creative does not catch touches, so a press on it lands on the backdrop and counts as an
    // ad click.
    Fill(creative, CreativeColor, false);
    Label(creative, "Реклама", 140, InkColor);

    auto* countdown = Place("Countdown", backdrop, {0, 1}, {60, -60}, {160, 120});
    // The text is set while building, so the countdown has a value before the view's first Update.
    view->countdown = Label(countdown, std::to_string(page->secondsLeft()), 72, LightInk);

    auto* close = Place("Close", backdrop, {1, 1}, {-60, -60}, {120, 120});
    // This image catches its own touches, so a press here closes the page instead of clicking the
    // ad.
    Fill(close, CloseColor, true);
    Label(close, "✕", 72, LightInk);
    OnClick(close, [weak] {
        if (auto open = weak.lock()) open->Close();
    });
    return root->gameObject();
}

// Gives the display a turn in the runtime's late update. The weak pointer leaves ownership with
// AdNetwork, so once the display is replaced and released this module does nothing.
class AdsLayer : public Module {
public:
    explicit AdsLayer(std::weak_ptr<UiAdDisplay> display) : display_(std::move(display)) {}
    void LateUpdate() override {
        if (auto display = display_.lock()) display->Arrange();
    }

private:
    std::weak_ptr<UiAdDisplay> display_;
};

}  // namespace

void UiAdDisplay::Install() {
    auto display = std::make_shared<UiAdDisplay>();
    display->banners_ = AdsRoot("AdBanners")->gameObject();
    Runtime::Current().AddModule<AdsLayer>(display);
    // Comes last because it moves away the pointer that AddModule still needs.
    AdNetwork::SetDisplay(std::move(display));
}

void UiAdDisplay::OnPageOpened(const std::shared_ptr<AdPage>& page) {
    // A previous page that has just closed may still have its tree; overwriting the handle is
    // enough, since that tree's own view destroys it.
    page_ = BuildPage(page);
}

void UiAdDisplay::Arrange() {
    RebuildBanners();
    // The order matters: the last sibling is drawn on top, so the page must move after the banners
    // to cover them.
    if (banners_) banners_->SetAsLastSibling();
    if (page_) page_->SetAsLastSibling();
}

void UiAdDisplay::RebuildBanners() {
    std::vector<std::uint64_t> wanted;
    for (const auto& banner : banners()) wanted.push_back(banner.id);
    // An unchanged list of ids ends here, so the objects are not rebuilt every frame.
    if (wanted == shownBanners_ || !banners_) return;
    // The loop walks a copy, so it holds even if destroying a child alters the list.
    for (const auto& child : std::vector(banners_->children())) Object::Destroy(child.get());
    auto* root = banners_->GetComponent<RectTransform>();
    for (const auto& banner : banners()) {
        // Banners share the bottom centre and overlap; creating them in list order leaves the
        // newest on top.
        auto* rect = Place("Banner", root, {0.5f, 0}, {0, 0}, banner.size);
        Fill(rect, BannerColor, true);
        Label(rect, "Реклама", banner.size.y * 0.5f, LightInk);
    }
    shownBanners_ = std::move(wanted);
}

// While the page is up the game beneath takes no input: the page catches every press, and the
// back key is held from the game.
void AdPageView::OnEnable() { Input::Capture(); }

void AdPageView::OnDisable() { Input::ReleaseCapture(); }

void AdPageView::Update() {
    if (!page || page->closed()) {
        Object::Destroy(gameObject());
        return;
    }
    const int left = page->secondsLeft();
    // At zero the text goes blank, but the page stays up until it is closed.
    countdown->SetText(left > 0 ? std::to_string(left) : "");
}

}  // namespace engine

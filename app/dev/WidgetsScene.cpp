// A page for trying the panel framework and the widgets by hand: two pages that slide, overlays
// over a blurred background, sound and music switches, counters, rating stars and the ads.
#include "Advertisment/AdManager.h"
#include "Advertisment/NetworkAds/NetworkAds.h"
#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "UIOther/CustomToggle.h"
#include "UIOther/DataCounter.h"
#include "UIOther/IndexableButton.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/OtherPanels/BlurPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Material.h"
#include "dev/DevScenes.h"
#include "scenes/Art.h"
#include "scenes/UiBuild.h"

namespace Dev {
namespace {

using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;

UIPanelsController& Panels() { return UIPanelsController::Instance(); }

// The first page: it enters from and leaves to the left, and its back key quits.
class MenuPage : public UIPanel {
protected:
    // Negating the base positions mirrors the slide: a base position of (1080, 0) becomes (-1080,
    // 0). SecondPage keeps the base positions, so the two pages move on opposite sides.
    Vector2 EndPos() override { return -UIPanel::EndPos(); }
    Vector2 StartPos() override { return -UIPanel::StartPos(); }
    void OnEscapeClick() override {
        // The back key counts only while the controller reports the menu as the sole main panel,
        // so a press while the other page is shown does not quit.
        if (!Panels().IsOnlyThisMainPanelShown(MainPanelType::MainMenu)) return;
        engine::Log::Info("Quitting!");
        engine::Runtime::Current().Quit();
    }
};

// The second page: its back key returns to the first.
class SecondPage : public UIPanel {
protected:
    void OnEscapeClick() override {
        // The second page is registered under MainPanelType::Gameplay in BuildWidgetsPage; this
        // check and the menu's button rely on that same key.
        if (Panels().IsOnlyThisMainPanelShown(MainPanelType::Gameplay))
            Panels().ShowMainPanel(MainPanelType::MainMenu, true, true);
    }
};

// An overlay that the back key closes.
class Overlay : public UIPanel {
protected:
    void OnEscapeClick() override { Hide(true, true); }
};

// Builds the shell that the pages, the overlays and their background share. The CanvasGroup goes
// on before the panel component, so it is already there when the panel is added. BuildWidgetsPage
// later fetches the background's group from the same object.
template <class PanelType>
PanelType* PanelObject(const std::string& name, RectTransform* parent) {
    auto* rect = StretchedObject(name, parent);
    rect->gameObject()->AddComponent<engine::CanvasGroup>();
    return rect->gameObject()->AddComponent<PanelType>();
}

// The title's place follows from the card's size: for 860×760 its y is 760 / 2 - 110 = 270 and its
// width 780. The returned card is the parent for the overlay's own controls.
RectTransform* Card(UIPanel* panel, Vector2 size, const std::string& title) {
    auto* card = Box("Card", engine::GetRectTransform(panel->gameObject()), {0, 0}, size);
    Picture(card, "panel");
    Label(Box("Title", card, {0, size.y / 2 - 110}, {size.x - 80, 120}), title, 72);
    return card;
}

DataCounter* Counter(RectTransform* parent, Vector2 position, DataCounter::CounterType type, const std::string& pattern,
                     const std::string& icon) {
    auto* rect = Box("Counter", parent, position, {420, 120});
    Picture(rect, "panel", {1, 1, 1, 0.9f});
    Picture(Box("Icon", rect, {-150, 0}, {90, 90}), icon);
    auto* text = Label(Box("Text", rect, {40, 0}, {300, 100}), "", 60);
    auto* counter = rect->gameObject()->AddComponent<DataCounter>();
    counter->counterText = text;
    counter->counterType = type;
    counter->counterString = pattern;
    return counter;
}

// Ties one toggle to a getter and setter pair of AudioManager. The parent must already sit inside
// a UIPanel, since the refresh below hooks into that panel's show event.
CustomToggle* Switch(RectTransform* parent, float y, const std::string& caption, bool (AudioManager::*read)(),
                     void (AudioManager::*write)(bool)) {
    Label(Box("Caption", parent, {-170, y}, {420, 100}), caption, 60, Ink, engine::HorizontalAlignment::Left);
    auto* rect = Box("Toggle", parent, {230, y}, {200, 100});
    auto* toggle = rect->gameObject()->AddComponent<CustomToggle>();
    toggle->background = Picture(rect, "toggle_off");
    toggle->spriteOn = Art::Get("toggle_on");
    toggle->spriteOff = Art::Get("toggle_off");
    auto* handle = Box("Handle", rect, {-50, 0}, {92, 92});
    Picture(handle, "toggle_handle")->SetRaycastTarget(false);
    toggle->handleRectTransform = handle;
    // The handle moves 50 to either side of the track's middle. Being 92 wide, it reaches 96 of
    // the track's half width of 100, which leaves a margin of 4 at each end.
    toggle->offAnchorPos = {-50, 0};
    toggle->onAnchorPos = {50, 0};
    toggle->animationTime = 0.2f;
    toggle->OnStateChange.AddListener([write](bool on) { (AudioManager::Instance().*write)(on); });
    // The switches show the save document's state whenever the overlay opens.
    auto* overlay = rect->gameObject()->GetComponentInParent<UIPanel>();
    // The state is read when the event fires, not when the switch is built, so a change made
    // elsewhere shows up at the next opening.
    overlay->OnShowEvent().AddListener([toggle, read] { toggle->SetState((AudioManager::Instance().*read)(), false); });
    return toggle;
}

// The ads follow the Classic record: the banner from 2, interstitials above 6. The development
// scene lets the player jump there.
void PretendProgress() {
    // This changes the record in the save data itself. Seven is the lowest value above 6, so it
    // meets both thresholds; a record of 3 becomes 7 while one of 12 stays.
    auto& record = SaveSystem::SaveData().clasicGameplayLevelInfo;
    if (record.GameplayRecord() < 7) record.SetGameplayRecord(7);
}

void BuildAdButtons(RectTransform* page) {
    TextButton("Banner", page, {-330, -680}, {300, 130}, "Баннер", [] {
        PretendProgress();
        // The record is raised first so that the check sees the new value. Without a NetworkAds
        // instance the click only raises the record.
        if (auto* ads = NetworkAds::Instance().get()) ads->CheckBannerRequirements();
    });
    TextButton("Interstitial", page, {0, -680}, {300, 130}, "Реклама", [] {
        PretendProgress();
        AdManager::ShowInterstitial([] { engine::Log::Info("The interstitial closed"); });
    });
    TextButton("Rewarded", page, {330, -680}, {300, 130}, "+50", [] {
        // The coins are added in the callback, not on the click. The balance is read there too, so
        // money earned while the ad ran is kept: 200 at that moment becomes 250.
        AdManager::ShowRewarded([] {
            auto& data = SaveSystem::SaveData();
            data.SetMoney(data.Money() + 50);
        });
    });
}

// The handlers look up the panel controller only when clicked. That matters because
// BuildWidgetsPage fills the menu before it creates the controller.
void BuildMenu(MenuPage* menu, std::function<void()> showBoard) {
    auto* page = engine::GetRectTransform(menu->gameObject());
    Label(Box("Title", page, {0, 700}, {1000, 160}), "Найди слова", 120);
    Label(Box("Subtitle", page, {0, 570}, {1000, 80}), "Панели, переключатели и счётчики", 52);
    Counter(page, {-230, 380}, DataCounter::CounterType::Money, "{n}", "coin");
    Counter(page, {230, 380}, DataCounter::CounterType::MasteryPoints, "{n}", "star");

    // Made without a handler, because the handler needs the counter that is looked up next.
    auto* coins = TextButton("AddCoins", page, {0, 140}, {640, 150}, "+25 монет", nullptr);
    // Finds the money counter by its place among the page's children: Title is 0, Subtitle 1 and
    // the first Counter 2. Adding or moving an element ahead of it means changing this index.
    auto* counter = page->GetChild(2)->gameObject()->GetComponent<DataCounter>();
    coins->onClick.AddListener([counter] {
        auto& data = SaveSystem::SaveData();
        const int from = data.Money();
        data.SetMoney(from + 25);
        // The save data already holds the new sum; the counter only runs the display up to it, for
        // example from 100 to 125.
        counter->AnimateData(from, from + 25, 0.5f);
    });
    TextButton("Next", page, {0, -60}, {640, 150}, "Вторая страница",
               [] { Panels().ShowMainPanel(MainPanelType::Gameplay, true, true); });
    TextButton("Settings", page, {0, -260}, {640, 150}, "Настройки",
               [] { Panels().ShowMiscPanel(MiscPanelType::Settings, true, true); });
    TextButton("Rate", page, {0, -460}, {640, 150}, "Оценить",
               [] { Panels().ShowMiscPanel(MiscPanelType::RateUs, true, true); });
    BuildAdButtons(page);
    TextButton("Board", page, {0, -850}, {640, 130}, "К доске", std::move(showBoard));
}

void BuildSecondPage(SecondPage* second) {
    auto* page = engine::GetRectTransform(second->gameObject());
    Fill(StretchedObject("Tint", page), {0.86f, 0.91f, 1, 1});
    Label(Box("Title", page, {0, 600}, {1000, 160}), "Вторая страница", 100);
    Label(Box("Text", page, {0, 300}, {900, 300}), "Страница въехала справа, а меню ушло влево. Назад — кнопкой или клавишей Esc.", 56)
        ->SetWordWrapping(true);
    TextButton("Back", page, {0, -200}, {640, 150}, "Назад",
               [] { Panels().ShowMainPanel(MainPanelType::MainMenu, true, true); });
}

void BuildSettings(Overlay* settings) {
    auto* card = Card(settings, {860, 760}, "Настройки");
    // SoundSourceState and MusicSourceState are each overloaded as getter and setter. Switch's
    // parameter types pick the right one: the first takes no argument and returns bool, the second
    // takes a bool.
    Switch(card, 80, "Звук", &AudioManager::SoundSourceState, &AudioManager::SoundSourceState);
    Switch(card, -80, "Музыка", &AudioManager::MusicSourceState, &AudioManager::MusicSourceState);
    // The raw pointer is enough here, because the button sits inside the overlay it hides.
    TextButton("Close", card, {0, -260}, {460, 140}, "Готово", [settings] { settings->Hide(true, true); });
}

void BuildRateUs(Overlay* rateUs) {
    auto* card = Card(rateUs, {900, 700}, "Оцените игру");
    auto* verdict = Label(Box("Verdict", card, {0, -120}, {800, 90}), "Нажмите на звезду", 52);
    for (int i = 0; i < 5; ++i) {
        // The x positions run -280, -140, 0, 140 and 280, centred on the card, with gaps of 20
        // between stars 120 wide.
        auto* star = Box("Star", card, {-280.0f + 140 * i, 60}, {120, 120});
        Picture(star, "star_empty");
        auto* button = star->gameObject()->AddComponent<IndexableButton>();
        button->index = i;
        // Indexes start at 0 and the text counts from 1, so the third star passes 2 and shows 3.
        button->OnClick.AddListener([verdict](int index) { verdict->SetText(engine::Format("Ваша оценка: {0}", index + 1)); });
    }
    TextButton("Close", card, {0, -260}, {460, 130}, "Закрыть", [rateUs] { rateUs->Hide(true, true); });
}

}  // namespace

// Creates the panel shells first, then fills them, then registers them with a controller.
// Everything hangs under one page object, so DevPages can show or hide the whole set through the
// object returned here.
engine::GameObject* BuildWidgetsPage(const std::shared_ptr<DevPages>& pages) {
    auto* page = StretchedObject("WidgetsPage", pages->canvas);
    const auto showBoard = [pages] { pages->ShowBoard(); };
    auto* menu = PanelObject<MenuPage>("MainMenu", page);
    auto* second = PanelObject<SecondPage>("SecondPage", page);
    // The panel and its blur image are put together inside one Instantiate call, so the object is
    // complete when the call returns.
    auto* blur = engine::Instantiate([&] {
        auto* panel = PanelObject<BlurPanel>("OverlayBackground", page);
        auto* image = panel->gameObject()->AddComponent<engine::UIImage>();
        image->SetMaterial(engine::Material::CreateBlur());
        return panel;
    });
    auto* settings = PanelObject<Overlay>("Settings", page);
    auto* rateUs = PanelObject<Overlay>("RateUs", page);
    BuildMenu(menu, showBoard);
    BuildSecondPage(second);
    BuildSettings(settings);
    BuildRateUs(rateUs);
    // The overlay background starts hidden: nothing shows it until an overlay opens.
    blur->GetComponent<engine::CanvasGroup>()->SetAlpha(0);
    // Zero alpha only makes the background invisible. It covers the whole page, so it must also
    // let presses through to the pages until an overlay opens.
    blur->GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);

    auto* controller = engine::GameObject::Create("UIPanelsController", page->gameObject())->AddComponent<UIPanelsController>();
    // These keys are what the buttons and back-key handlers above pass to the controller. A new
    // page or overlay needs its own entry here before it can be shown by key.
    controller->mainPanels = {{MainPanelType::MainMenu, menu}, {MainPanelType::Gameplay, second}};
    controller->miscPanels = {{MiscPanelType::Settings, settings}, {MiscPanelType::RateUs, rateUs}};
    // The same blurred panel serves both overlays.
    controller->bgPanel = blur;
    return page->gameObject();
}

}  // namespace Dev

/*
 * Assembles the level grid's section and the selection component that drives it. MakeLevelGrid
 * creates the selection first, because the back and page buttons are bound to it or hold a pointer
 * to it, and then adds the grid, the highlight and the page controls. The components are nested:
 * Page on the grid, Row on the items' parent, Item on a single level. The selection is given its
 * click sound, star sprites, page parent and highlight along the way, so it is fully wired only
 * when the function returns.
 */
#include "scenes/LevelGridParts.h"

#include <string>

#include "effects/DownArrowEffect.h"
#include "effects/ScaleBtnEffect.h"
#include "menus/BackOnEscape.h"
#include "menus/LevelPages.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionItem.h"
#include "menus/LevelSelectionPage.h"
#include "menus/LevelSelectionRow.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Event.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace LevelGridParts {

namespace {
constexpr glm::vec2 kCell{104, 104};
constexpr glm::vec2 kSpacing{16, 16};
// Four columns also set the grid's height, because the grid is made square.
constexpr int kColumns = 4;

// Stretch makes the tile fill its item, so the three backgrounds lie exactly on top of one
// another.
Image* Tile(GameObject* item, const char* name, Palette::Rgba tint) {
    Image* img = MakeImage(item, name, "level_tile", Anchor::Center, {0, 0}, kCell, C(tint));
    img->transform().Stretch();
    return img;
}

// One level button; its six children in the order the selection reads them.
GameObject* LevelItem(Transform* parent) {
    auto* o = GameObject::Create("Level", parent);
    o->transform().SetRect(Anchor::Center, {0, 0}, kCell);
    // No click is bound here, neither to this Button nor to the one on the active tile.
    Tile(o, "levelClearBg", Palette::Lighten(Palette::kSuccess, 0.1f))
        ->gameObject()
        ->AddComponent<Button>();
    Image* active = Tile(o, "levelActiveBg", Palette::kPrimaryButton);
    active->gameObject()->AddComponent<Button>();
    // Unlike the two tiles before it, this one has no Button and takes no raycasts, so it does not
    // respond to a press.
    Tile(o, "levelUnActiveBg", Palette::Rgba{176, 170, 206, 255})->raycastTarget(false);
    Text* label = MakeLabel(o, "levelText", "1", 40, Anchor::Center, {0, 6}, {96, 56},
                            C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    label->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 150)));
    // Lock and stars come after the text and so draw over it. Neither takes raycasts, which leaves
    // presses to the tiles beneath.
    MakeImage(o, "levelLockOverlay", "icon_lock", Anchor::Center, {0, 2}, {52, 52})
        ->raycastTarget(false);
    MakeImage(o, "levelStars", "level_stars_0", Anchor::Center, {0, -30}, {76, 38})
        ->raycastTarget(false);
    // Added after the six children, so they already exist when the component starts. A further
    // child belongs after levelStars, or the indexes shift.
    o->AddComponent<LevelSelection::Item>();
    return o;
}

// What moves onto the level to play: a breathing play mark under its number.
GameObject* Highlight(GameObject* section) {
    // The position is only a starting one; the selection gets this object's transform as
    // btnEffect.
    GameObject* effect = MakeObject(section, "Highlight", Anchor::Center, {0, -400}, kCell);
    MakeImage(effect, "Glow", "soft_dot", Anchor::Center, {0, 0}, kCell * 1.35f,
              Color(1.0f, 0.95f, 0.6f, 0.55f))
        ->raycastTarget(false);
    MakeImage(effect, "Play", "icon_play", Anchor::Center, {0, -30}, {34, 34})
        ->raycastTarget(false);
    // On the parent object, so the glow, the play mark and the arrow scale together.
    effect->AddComponent<ScaleBtnEffect>();
    // An arrow over the level to play next, bobbing towards it.
    auto* arrow = MakeImage(effect, "Arrow", "icon_down", Anchor::Center, {0, 86}, {44, 44},
                            C(Palette::kGold));
    arrow->raycastTarget(false);
    auto* bob = arrow->gameObject()->AddComponent<DownArrowEffect>();
    bob->autoPlayEffect = true;
    // The arrow is placed at 86, so 70 is 16 units lower, nearer the cell.
    bob->yPosition = 70;
    return effect;
}

// The buttons call LevelPages, which reaches the selection through its pointer. The label's "1 /
// 1" is just the text it starts with.
void PageButtons(GameObject* section, LevelSelection::LevelSelection* selection) {
    auto* pages = section->AddComponent<LevelPages>();
    pages->selection = selection;
    pages->previous =
        MakeIconButton(section, "Previous", "icon_back", Anchor::Bottom, {-150, 110}, 76);
    pages->next = MakeIconButton(section, "Next", "icon_play", Anchor::Bottom, {150, 110}, 76);
    BIND_CLICK(pages->previous->onClick, pages, LevelPages, Previous);
    BIND_CLICK(pages->next->onClick, pages, LevelPages, Next);
    pages->pageLabel = MakeLabel(section, "Page", "1 / 1", 30, Anchor::Bottom, {0, 112}, {160, 50},
                                 C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    pages->pageLabel->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 150)));
}
}  // namespace

GameObject* MakeLevelGrid(GameObject* canvas) {
    // Placed beside the section and not inside it, so hiding the section with its tab leaves the
    // selection's object active.
    auto* selectionObj = GameObject::Create("LevelSelection", canvas);
    auto* selection = selectionObj->AddComponent<LevelSelection::LevelSelection>();
    auto* click = selectionObj->AddComponent<AudioSource>();
    click->clip(GetClip("chime_coin", 0.6f));
    selection->clickLvl = click;
    // The index in starsSprites is the number of stars, 0 to 2, so the sprites must be added in
    // this order.
    for (int earned = 0; earned < 3; ++earned)
        selection->starsSprites.push_back(GetSprite("level_stars_" + std::to_string(earned)));

    GameObject* section = MakeObject(canvas, "Levels", Anchor::Center, {0, 0}, {540, 960});
    section->transform().Stretch();
    Button* back = MakeIconButton(section, "Back", "icon_back", Anchor::TopLeft, {66, -62}, 76);
    BIND_CLICK(back->onClick, selection, LevelSelection::LevelSelection, BackBtnClick);
    BackOnEscape::For(back);
    MakeLabel(section, "Caption", "Pancake Run", 30, Anchor::Top, {0, -222}, {400, 44},
              C(Palette::kTextLight), TextAnchor::MiddleCenter, true)
        ->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 150)));

    // Four cells of 104 and three gaps of 16 make 464.
    const float side = kColumns * kCell.x + (kColumns - 1) * kSpacing.x;
    // The centre lies at -260 - 232 = -492, which keeps the top edge 260 below the section's top.
    // The square has room for four rows, 16 items in all.
    GameObject* grid =
        MakeObject(section, "Grid", Anchor::Top, {0, -260 - side * 0.5f}, {side, side});
    grid->AddComponent<LevelSelection::Page>();
    selection->pageParent = &grid->transform();
    GameObject* items = MakeObject(grid, "Items", Anchor::Center, {0, 0}, {side, side});
    items->transform().Stretch();
    auto* layout = items->AddComponent<GridLayoutGroup>();
    layout->cellSize(kCell);
    layout->spacing(kSpacing);
    layout->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout->constraintCount(kColumns);
    // One page of items: the selection lays them out for the page it shows.
    for (int i = 0; i < LevelSelection::LevelSelection::kAuthoredItems; ++i)
        LevelItem(&items->transform())->name("Level_" + std::to_string(i + 1));
    // The row comes after its items, so they are in place when it starts.
    items->AddComponent<LevelSelection::Row>();
    // Made after the grid, so the highlight draws over the level items.
    selection->btnEffect = &Highlight(section)->transform();
    // Last, so the page buttons and their label lie in front of the grid and the highlight.
    PageButtons(section, selection);
    return section;
}

}  // namespace LevelGridParts

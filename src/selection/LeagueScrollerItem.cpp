/*
 * Keeps a league logo in step with its place in the row. Each Update measures the distance first,
 * because scale, selection and tint all read it. An item within its radius registers itself as the
 * row's current one and passes its league to the controller. AssignLeague belongs before
 * SetScrollController, which hands over whatever league the item holds at that moment.
 */
#include "selection/LeagueScrollerItem.h"

#include <algorithm>
#include <cmath>

#include "characters/LeagueSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "selection/LeagueScrollerItems.h"
#include "selection/ScrollersController.h"

namespace bw {

namespace {
// Within this many carousel units of the centre an item counts as standing there.
constexpr float kCentredEnough = 0.05f;
}  // namespace

float HalfWidthInUnits(const Component& rectOwner) {
    const RectTransform* rect = RectTransform::Of(rectOwner.gameObject());
    if (!rect) return 0.0f;
    const Canvas* canvas = rect->canvas();
    if (canvas) canvas = canvas->rootCanvas();
    Vec2 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally, so their x difference is the width. Dividing by the root
    // canvas's scale turns it into canvas units: a logo 260 wide gives a half width of 1.
    float width = std::abs(corners[2].x - corners[0].x);
    if (canvas) {
        const float scale = std::abs(canvas->transform()->lossyScale().x);
        if (scale > 0.0f) width /= scale;
    }
    return width * 0.5f / kCarouselUnit;
}

void NudgeTowardsCentre(Component& item, float units) {
    const float x = CarouselX(item);
    // Without this tolerance a tiny remainder left by the snapping would push a centred item a
    // whole nudge away.
    if (std::abs(x) <= kCentredEnough) return;
    Transform* parent = item.transform()->parent();
    RectTransform* row = parent ? RectTransform::Of(parent->gameObject()) : nullptr;
    if (!row) return;
    Vec2 position = row->anchoredPosition();
    // The row moves against the item's side: for an item at x = 2 and a nudge of 2 units it shifts
    // by -260 canvas units, bringing the item to 0.
    position.x += (x > 0.0f ? -units : units) * kCarouselUnit;
    row->SetAnchoredPosition(position);
}

void LeagueScrollerItem::AssignLeague(std::shared_ptr<LeagueSO> league) {
    _league = std::move(league);
    if (Image* logo = _leagueLogo.Get(); logo && _league) logo->SetSprite(_league->logo);
}

void LeagueScrollerItem::SetScrollController(ScrollersController* controller) {
    _scrollersController = controller;
    if (controller) controller->SetCurLeague(_league);
}

void LeagueScrollerItem::AssignCurItem() {
    NudgeTowardsCentre(*this, 2.0f);
}

void LeagueScrollerItem::Start() {
    if (Transform* parent = transform()->parent())
        _items = parent->gameObject()->GetComponentInParent<LeagueScrollerItems>();
    if (LeagueScrollerItems* items = _items.Get()) items->SetRegisteredScrollerItem(this);
    SetSize();
}

void LeagueScrollerItem::SetSize() {
    _centerX = 0.0f;
    // The radius is half the logo's width, measured once; a later change of size does not alter
    // it.
    if (Image* logo = _leagueLogo.Get()) _distanceChange = HalfWidthInUnits(*logo);
}

void LeagueScrollerItem::Update() {
    CheckDistance();
    Scaling();
    SelectLeague();
    // With a lift of 0 the canvas order is _baseOrder + 1 whether the item is centred or not.
    SetupLocalCanvas(0);
    RecolorImage();
}

void LeagueScrollerItem::SelectLeague() {
    ScrollersController* controller = _scrollersController.Get();
    if (!controller || !Centred()) return;
    // The registry follows the centred item even when its league was already current (the
    // last league set while the row was built), so the arrows and over-scroll know where
    // they are.
    if (LeagueScrollerItems* items = _items.Get(); items && items->CurScrollerItem() != this)
        items->SetCurScrollerItem(this);
    // An item can stay centred for many frames, so the league is passed on only when it differs
    // from the current one.
    if (controller->curLeague() != _league) controller->SetCurLeague(_league);
}

void LeagueScrollerItem::ApplyTint(Color color) {
    if (Image* logo = _leagueLogo.Get()) logo->color = color;
}

}  // namespace bw

#pragma once
// What the character cards and the scene cards share: making a card's node from its template,
// wiring its buttons for as long as it lives, and the entrance animation of a card just created.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/node.h"

namespace engine {
class Button;
} // namespace engine

class MakerCardHost;

namespace maker_cards {

// Instantiates the template (through the asset loader) as the last child of parent. Returns
// nullptr, logged, when the template cannot be loaded.
engine::Node* InstantiateCard(const std::string& templatePath, engine::Node& parent);
// Wires the button at path under card to action, for as long as the card's node lives. Returns the
// button; nullptr (logged once) when the template lacks it.
engine::Button* WireButton(engine::Node& card, std::string_view path, std::function<void()> action);

// An action on the card component of node that does nothing once the node is gone (or marked
// so): for buttons, answers of dialogs and anything else that may outlive the card.
template <class Card, class Result, class... Args>
std::function<void(Args...)> OnCard(engine::Node& node, Result (Card::*action)(Args...)) {
    return [handle = node.Handle(), action](Args... args) {
        if (engine::Node* live = handle.Get())
            if (Card* card = live->GetComponent<Card>()) (card->*action)(args...);
    };
}

// The entrance of a card made right after its record was saved: at once the card is shrunk to
// (0.3, 0.1), transparent (its canvas group) and under its cover ("MaskContent" opaque); 1 s later
// it grows to full size and fades in over 0.5 s while the cover fades out over 0.7 s after 0.3 s;
// 0.2 s after the growth starts, shown runs. Runs on the host's launcher routines and stops with
// the card. False, with nothing changed, when the host has no routine host or tweens.
bool StartEntrance(MakerCardHost& host, engine::Node& card, std::function<void()> shown);

} // namespace maker_cards

#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class MiniGame;

// Runs the rounds of a mini-game: counts the free rounds and the paid ones, prices each paid
// round (the first at _InitialRoundCost, each later one _ExtraCostPerRound dearer) and takes
// the price from the player's spin stock. A player who cannot pay raises
// _OnShouldBuyCurrency (the chest game shows its buy pop-up there); with nothing bound to it
// the round is cancelled.
class MiniGame_Controller : public Component {
public:
    MiniGame* _Game = nullptr;
    bool _StartGameOnEnable = false;
    // Seconds from the start of a game to its first round prompt; negative: never.
    float _TimeBeforeStartRound = 0;
    Event<> _OnStartPlaying;
    Event<> _OnRoundStarted;
    Event<> _OnGameOver;
    int _InitialFreeRounds = 0;
    std::string _FreeRoundsLabelFormat = "{0} left";
    Event<std::string> _OnUpdateFreeRounds;
    std::string _CostLabelFormat = "{0} energy for another chance";
    int _InitialRoundCost = 10;
    int _ExtraCostPerRound = 5;
    Event<std::string> _OnUpdateRoundCost;
    Event<> _OnShouldBuyCurrency;
    // A round whose price and stake could not be stored: it is not played (the chest stays
    // closed, nothing is spent) and this tells the player.
    Event<> _OnRoundNotSaved;
    // An outside payment: the listener takes the amount and reports through the callback.
    Event<int, std::function<void(bool)>> _OnConsumeCurrency;

    int mNumFreeRounds = 0;
    int mNumPayedRounds = 0;
    bool mIsPlaying = false;

    // The player's spins.
    static int CurrencyAmount();
    static void CurrencyAmount(int value);

    void StartGame();
    virtual void StopGame();
    virtual void ResetGame();
    // 0 while free rounds last, else the price of the next paid round.
    virtual int GetCurrentRoundCost();
    // A chest was chosen: a free round, a paid one, or a refusal.
    void ValidateRound();
    void TryConsumeCurrency(int Amount);
    // Spends Amount when the stock holds it; `result` hears whether it was paid.
    void TestConsumeCurrency(int Amount, const std::function<void(bool)>& result);
    void OnConsumeCurrencyResult(bool Success);
    // The labels for the next round, or the end of the game when no round is left.
    void OnReadyForNextRound();
    // Plays the round: its price (when TestConsumeCurrency took it) and its prize are stored
    // in one commit, then the round starts; when that commit fails the round is cancelled.
    void AllowRound();
    void DenyRound();

    void OnEnable() override;

    // "{0} left" with {0} replaced by `value`.
    static std::string FillFormat(const std::string& format, int value);

private:
    // Stores the round's price (0: a free round or one paid outside) with what the game
    // stakes for it, then starts it.
    void PlayRound(int cost);
    int mPendingCost = 0;
};

/*
 * Runs the rounds of a mini-game and takes their price from the spin stock. ValidateRound lets a
 * free round through or passes the cost to TryConsumeCurrency, which asks the bound payment event
 * or compares the stock itself. An accepted round reaches PlayRound, where price and stake are
 * written before the counters move and the game starts the round. mPendingCost carries the price
 * from TestConsumeCurrency to AllowRound.
 */
#include "rewards/minigame/MiniGame_Controller.h"

#include "platform/services/Log.h"
#include "rewards/minigame/MiniGame.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

int MiniGame_Controller::CurrencyAmount() {
    return PlayerData::Spins();
}

void MiniGame_Controller::CurrencyAmount(int value) {
    PlayerData::Spins(value);
}

void MiniGame_Controller::OnEnable() {
    if (_StartGameOnEnable) Invoke(&MiniGame_Controller::StartGame, "StartGame", 0.0f);
}

void MiniGame_Controller::StartGame() {
    mNumFreeRounds = _InitialFreeRounds;
    mNumPayedRounds = 0;
    mIsPlaying = true;
    if (_Game) _Game->SetupGame();
    _OnStartPlaying.Invoke();
    // A negative delay announces nothing here; OnReadyForNextRound then has to be called from
    // elsewhere.
    if (_TimeBeforeStartRound > 0)
        Invoke(&MiniGame_Controller::OnReadyForNextRound, "OnReadyForNextRound",
               _TimeBeforeStartRound);
    else if (_TimeBeforeStartRound == 0)
        OnReadyForNextRound();
}

void MiniGame_Controller::StopGame() {
    mIsPlaying = false;
    mNumFreeRounds = 0;
    mNumPayedRounds = 0;
    _OnGameOver.Invoke();
}

void MiniGame_Controller::ResetGame() {
    StopGame();
    StartGame();
}

int MiniGame_Controller::GetCurrentRoundCost() {
    if (mNumFreeRounds > 0) return 0;
    // With an initial cost of 1 and 2 extra per round, the first three paid rounds cost 1, 3 and
    // 5.
    return _InitialRoundCost + _ExtraCostPerRound * mNumPayedRounds;
}

void MiniGame_Controller::ValidateRound() {
    if (!mIsPlaying) {
        if (_Game) _Game->CancelRound();
        return;
    }
    if (mNumFreeRounds > 0)
        AllowRound();
    else
        TryConsumeCurrency(GetCurrentRoundCost());
}

void MiniGame_Controller::TryConsumeCurrency(int Amount) {
    if (_OnConsumeCurrency.count() > 0) {
        // A bound handler decides about the payment in place of the stock check below, and the
        // round waits for its answer through the callback.
        _OnConsumeCurrency.Invoke(Amount, [this](bool paid) { OnConsumeCurrencyResult(paid); });
        return;
    }
    if (CurrencyAmount() < Amount) {
        OnConsumeCurrencyResult(false);
        return;
    }
    PlayRound(Amount);
}

void MiniGame_Controller::TestConsumeCurrency(int Amount, const std::function<void(bool)>& result) {
    const bool paid = CurrencyAmount() >= Amount;
    if (!paid) {
        if (result) result(false);
        return;
    }
    // Spent with the round the result starts, in its commit; alone when it starts none.
    mPendingCost = Amount;
    if (result) result(true);
    // AllowRound resets mPendingCost to 0, so a positive value here means the result started no
    // round.
    if (mPendingCost > 0) {
        const int cost = mPendingCost;
        mPendingCost = 0;
        CurrencyAmount(SaturatingSub(CurrencyAmount(), cost));
    }
}

void MiniGame_Controller::OnConsumeCurrencyResult(bool Success) {
    if (Success) {
        AllowRound();
    } else if (_OnShouldBuyCurrency.count() > 0) {
        _OnShouldBuyCurrency.Invoke();
    } else if (_Game) {
        _Game->CancelRound();
    }
}

void MiniGame_Controller::OnReadyForNextRound() {
    if (!mIsPlaying) return;
    if (_Game && !_Game->CanPlayAnotherRound()) {
        StopGame();
        return;
    }
    if (mNumFreeRounds > 0)
        _OnUpdateFreeRounds.Invoke(FillFormat(_FreeRoundsLabelFormat, mNumFreeRounds));
    else
        _OnUpdateRoundCost.Invoke(FillFormat(_CostLabelFormat, GetCurrentRoundCost()));
}

void MiniGame_Controller::AllowRound() {
    // Cleared before the round plays, so TestConsumeCurrency does not charge it again. It is 0
    // when no TestConsumeCurrency call set a price, and PlayRound then spends no spins.
    const int cost = mPendingCost;
    mPendingCost = 0;
    PlayRound(cost);
}

void MiniGame_Controller::PlayRound(int cost) {
    // The round's price and what the game draws for it, in one commit: a crash keeps both
    // or neither.
    PrefBatch round;
    if (cost > 0) round.SetInt(PlayerData::kSpinsKey, SaturatingSub(CurrencyAmount(), cost));
    if (_Game) _Game->StakeRound(round);
    // A prize is played for only once what pays for it has landed; a refused round is not
    // kept for a later commit either.
    if (!round.empty() && !PlayerData::Write(round.DropIfUnsaved())) {
        Debug::LogError("A round was not played: its price and prize could not be saved");
        if (_Game) _Game->CancelRound();
        _OnRoundNotSaved.Invoke();
        return;
    }
    // A refused write returns before this point, so it uses up no free round and does not raise
    // the next price.
    if (mNumFreeRounds >= 1)
        --mNumFreeRounds;
    else
        ++mNumPayedRounds;
    _OnRoundStarted.Invoke();
    if (_Game) _Game->StartRound();
}

void MiniGame_Controller::DenyRound() {
    if (_Game) _Game->CancelRound();
}

std::string MiniGame_Controller::FillFormat(const std::string& format, int value) {
    static const std::string kSlot = "{0}";
    const std::string number = std::to_string(value);
    std::string out = format;
    // The search resumes behind the inserted number until no slot is left: "{0} of {0}" with 3
    // gives "3 of 3".
    for (size_t at = out.find(kSlot); at != std::string::npos;
         at = out.find(kSlot, at + number.size()))
        out.replace(at, kSlot.size(), number);
    return out;
}

#pragma once
#include <string>

// What the spin wheel and the chest game share about the spin stock: the refill on the
// timer and the reminders placed when the stock runs out.
namespace SpinStock {

// Credits one spin per whole 5 minutes since the last credit (restarting the period), up to
// the cap of 5; spins above the cap, from videos, are kept. Returns the time left to the
// next spin as "00:04:37" (empty when a period was just used up).
std::string Refill();

// The four spin reminders (ids 9 to 12, at 30, 59, 90 and 119 minutes), then a review
// request.
void ScheduleReminders();
// Takes the four spin reminders back (before they are placed again).
void CancelReminders();

}  // namespace SpinStock

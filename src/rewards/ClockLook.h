#pragma once

class Button;
class Text;

// While a reward is on its way, the button that will claim it shows the time left as a clock:
// a pale plate with dark figures instead of a green "press me". It stays pressable (a press
// says when the reward comes). `clock` false gives the button back its green.
void ShowButtonAsClock(Button* button, Text* label, bool clock);

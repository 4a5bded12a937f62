#pragma once
// One question of the parental gate: a small sum and the labels of its four answer buttons.

#include <array>
#include <string>

namespace wm {

struct QuestionSet {
    std::string Question; // "1+3=": ends in "="
    std::string Answer1;
    std::string Answer2;
    std::string Answer3;
    std::string Answer4;
    std::string GoodAnswer; // the label that counts as correct

    std::array<std::string, 4> Answers() const { return {Answer1, Answer2, Answer3, Answer4}; }
};

} // namespace wm

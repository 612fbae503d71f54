// Matching sections: a run of matching items shown as one section, premises
// numbered on the left and their matches shuffled and lettered on the right.
//
// A section is always cut from the whole run: into the fewest sections of at
// most 16 items (rows 4 to 19 hold 16), their sizes differing by at most one
// and the longer ones first, so that no section of a long run is left with a
// single item whose answer it would give away. Its first assembly in a test
// shuffles the matches; every later one (after another section, or in
// review) places them again by the letters that assembly gave the items, so
// the letters already given are graded against the order the student saw.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

constexpr int SECTION_MAX = 16;
constexpr std::size_t PREMISE_CHARS = 35;
constexpr std::size_t MATCH_CHARS = 25;
constexpr char PARAGRAPH_MARK = 20;
constexpr char DOWN_ARROW = 25;
constexpr char UP_ARROW = 24;

std::string cut(std::string text, std::size_t n) {
  text = text.substr(0, n);
  if (!text.empty() && text.back() == PARAGRAPH_MARK) text.pop_back();
  return text;
}

char letter(int place) { return static_cast<char>('A' + place - 1); }

// The question number in three columns and a full stop.
std::string item_number(int q) {
  const std::string digits = std::to_string(q);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits + ".";
}

// The first and last item of the section that holds `item`, in the run of
// matching items from `first` to `last`.
std::pair<int, int> section_of(int first, int last, int item) {
  const int length = last - first + 1;
  const int sections = (length + SECTION_MAX - 1) / SECTION_MAX;
  const int size = length / sections;
  const int in_longer = length % sections * (size + 1);  // the items of the sections of size + 1
  const int offset = item - first;
  if (offset < in_longer) {
    const int start = first + offset / (size + 1) * (size + 1);
    return {start, start + size};
  }
  const int start = first + in_longer + (offset - in_longer) / size * size;
  return {start, start + size - 1};
}

}  // namespace

Go Tessaly::AssembleMatching() {
  at(8200);
  const int start = CurrentQuestion;
  ClearQuestionArea();
  put(11, 16, "Assembling matching section; one moment please.");
  at(8202);
  int first = start, last = start;
  for (CurrentQuestion = start + 1; CurrentQuestion <= QuestionCount; ++CurrentQuestion) {
    QuickLoadQuestion();
    if (qtype() != QB_TYPE_MATCHING) break;
    last = CurrentQuestion;
  }
  at(8204);
  for (CurrentQuestion = start - 1; CurrentQuestion >= 1; --CurrentQuestion) {
    QuickLoadQuestion();
    if (qtype() != QB_TYPE_MATCHING) break;
    first = CurrentQuestion;
  }
  std::tie(MatchFirst, MatchLast) = section_of(first, last, start);
  const int n = MatchLast - MatchFirst + 1;
  const bool known = SectionLettersKnown();
  at(8210);
  for (CurrentQuestion = MatchFirst; CurrentQuestion <= MatchLast; ++CurrentQuestion) {
    const int i = CurrentQuestion - MatchFirst + 1;
    LoadQuestion();
    at(8210);
    MatchPremises(i) = cut(line_text(1, 1), PREMISE_CHARS);
    MatchTexts(i) = cut(line_text(2, 1), MATCH_CHARS);
    MatchHome(i) = letter(i);
    if (!known) AnswerKey(CurrentQuestion) = std::string(1, letter(i));
    RecordTopic();
  }
  if (known) {
    PlaceMatchesByLetters(n);
  } else {
    ShuffleMatches(n);
  }
  at(8221);
  blank(11, 1, 79);
  CurrentQuestion = start;
  MatchShown = 0;
  if (TestMode == 1) return ShowMatching();
  DrawMatching();
  return Go::ReviewKeys;
}

// True when an earlier assembly of this section gave its items their letters:
// each item holds a different letter of the section's places.
bool Tessaly::SectionLettersKnown() {
  const int n = MatchLast - MatchFirst + 1;
  std::vector<bool> taken(static_cast<std::size_t>(n), false);
  for (int q = MatchFirst; q <= MatchLast; ++q) {
    const std::string& given = AnswerKey(q);
    if (given.size() != 1 || given[0] < 'A' || given[0] >= 'A' + n) return false;
    const auto place = static_cast<std::size_t>(given[0] - 'A');
    if (taken[place]) return false;
    taken[place] = true;
  }
  return true;
}

// The match of each item goes under the letter its item holds.
void Tessaly::PlaceMatchesByLetters(int n) {
  std::vector<std::string> texts(static_cast<std::size_t>(n));
  std::vector<char> homes(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const auto place = static_cast<std::size_t>(AnswerKey(MatchFirst + i - 1)[0] - 'A');
    texts[place] = MatchTexts(i);
    homes[place] = MatchHome(i);
  }
  for (int i = 1; i <= n; ++i) {
    MatchTexts(i) = texts[static_cast<std::size_t>(i - 1)];
    MatchHome(i) = homes[static_cast<std::size_t>(i - 1)];
  }
}

// One swap for each place in turn, with a draw of the place to swap with;
// then each item's letter is the place where its own match ended up.
void Tessaly::ShuffleMatches(int n) {
  at(8215);
  for (int i = 1; i <= n; ++i) {
    rnd_reseed(static_cast<std::uint32_t>(clk_time_of_day().second));
    int j = 0;
    do {
      const double r1 = rnd_next();
      const double r2 = rnd_next();
      j = static_cast<int>(std::floor(r1 * n + r2 + 0.5));
    } while (j == 0 || j > n);
    std::swap(MatchTexts(i), MatchTexts(j));
    std::swap(MatchHome(i), MatchHome(j));
  }
  at(8220);
  for (int q = MatchFirst; q <= MatchLast; ++q) {
    for (int k = 1; k <= n; ++k) {
      if (MatchHome(k) != AnswerKey(q)[0]) continue;
      AnswerKey(q) = std::string(1, letter(k));
      break;
    }
  }
}

Go Tessaly::ShowMatching() {
  at(8230);
  DrawMatching();
  at(8238);
  put(1, 2, std::string("Press letter of best answer: (A-") + letter(MatchLast - MatchFirst + 1) + ")");
  SetQuestionType(QB_TYPE_MATCHING);
  AnswerRow = 4 + CurrentQuestion - MatchFirst;
  AnswerColumn = 4;
  ShowGivenAnswer();
  ClearTo = 4 + MatchLast - MatchFirst;
  return Go::AwaitAnswerKey;
}

// The section on the screen, unless it is there already; in review with the
// correct letters in column 1. It is drawn on a cleared question area: the
// screen's own marks of a question shown tell most cases, and the rows still
// to be cleared tell those where a correct answer was written over them.
void Tessaly::DrawMatching() {
  at(8230);
  const int shown = CurrentQuestion;
  if (MatchShown != 1) {
    ClearReferName();
    ShowTestCommandBar();
    const bool question_marks = rt_screen(4, 9) == '.' || rt_screen(4, 4) == '.' || rt_screen(4, 80) == UP_ARROW;
    if (TestMode == 0 || question_marks || ClearTo + ShortPromptRows >= ClearFrom) ClearQuestionArea();
    if (TestMode == 0) put(3, 1, std::string(1, DOWN_ARROW));
    for (int q = MatchFirst; q <= MatchLast; ++q) {
      const int row = 4 + q - MatchFirst;
      const int place = q - MatchFirst + 1;
      put(row, 4, StudentAnswers(q));
      if (TestMode == 0) {
        if (StudentAnswers(q) != AnswerKey(q)) highlight();
        put(row, 1, AnswerKey(q));
        normal();
      }
      put(row, 6, item_number(q) + " " + MatchPremises(place));
      put(row, 50, std::string(1, letter(place)) + ". " + MatchTexts(place));
    }
    MatchShown = 1;
    CurrentQuestion = shown;
    if (TestMode == 1 && shown == 1) ShowTestCommandBar();
  }
  SetQuestionType(QB_TYPE_MATCHING);
  ClearTo = 4 + MatchLast - MatchFirst;
}

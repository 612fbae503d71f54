// The test-taking program: one object holds the session, the question loop
// and the display state, and each routine of the program is a method of the
// same name. The numbered steps set `step`, so that a run-time error reaches
// the main error handler with the step of the failing operation.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "newfile/qbtypes.h"
#include "tessaly/checked.h"
#include "platform/dostext.h"
#include "tessaly/equation/equation.h"
#include "tessaly/errorcase.h"

constexpr int TESSALY_MAX_QUESTIONS = 500;
constexpr int TESSALY_MAX_SUBTESTS = 10;
constexpr int TESSALY_MAX_STUDENTS = 1001;

// Thrown to leave the program (end of session, defaults abandoned) and to
// start it again from its first step. Neither is a RunError.
struct TessalyExit {};
struct TessalyRestart {};

// Where the program goes next: the step points that routines hand control to.
enum class Go {
  ProgramStart, BeginSession, ShowTitleScreen, ChooseExam, OpenExam, AwaitStartKey, StartTest,
  ShowCurrentQuestion, PromptForAnswer, AwaitAnswerKey, WaitAnswerKey, EchoAnswer, AfterAnswer, AfterJump,
  EditTypedAnswer, AnsweredSoFarPrompt, EscapeFromTest, GradeTest, ShowResults, ShowGraphs, ResultsKeys,
  Review, ReviewMove, ReviewKeys, ReviewWait,
};

// Runs the program until the session ends; restarts build a new state.
int tessaly_run();
// For tests: called with each step number as it is passed.
extern std::function<void(int)> tessaly_step_probe;

class Tessaly {
 public:
  // The main test starts at question 1 from the first step on, so that a
  // session resumed before the start-up ended does not shift the questions.
  Tessaly() { SubtestStart(0) = 1; }

  // Runs from the first step until the session ends (TessalyExit) or a
  // restart is asked for (TessalyRestart).
  void run();
  // The grading step's record of the student's result in the exam's results
  // file (resultfile.cpp); false when an error sent the session back to its
  // start.
  bool RecordResult();
  // The values of the current record's variables, kept between visits in
  // the variable file of its number (varfiles.cpp). A write reports whether
  // the whole file took the old one's place.
  void ReadVariableFile(int number);
  bool WriteVariableFile(int number);

  // Session state.
  int ForegroundColor = 7;
  int BackgroundColor = 0;
  int HighlightColor = 15;
  std::string TopicLabel = "Topic";
  int AngleMode = 0;
  EquationState Formula;  // the formula variables and the engine's state
  std::string RosterName;
  std::string ExamName;
  Checked<QbTableEntry, 0, TESSALY_MAX_QUESTIONS> QuestionTable;
  Checked<int, 0, 11> SubtestStart;
  Checked<std::string, 1, TESSALY_MAX_SUBTESTS> SubtestNames;
  Checked<int, 0, 11> FKeyLink;
  int CurrentSubtest = 0;
  int LinkedSubtestTaken = 0;
  int TestMode = 1;
  Checked<std::string, 1, TESSALY_MAX_QUESTIONS> StudentAnswers;
  Checked<std::string, 1, TESSALY_MAX_QUESTIONS> AnswerKey;
  Checked<std::string, 1, TESSALY_MAX_QUESTIONS> QuestionTopics;
  Checked<std::string, 1, TESSALY_MAX_QUESTIONS> TopicList;
  Checked<int, 0, TESSALY_MAX_QUESTIONS + 1> TopicCorrect;
  Checked<int, 0, TESSALY_MAX_QUESTIONS + 1> TopicTotal;
  // The " <Fn>" marks of the subtests linked to each topic, kept apart from
  // the topic's name and shown after it in the graph's label.
  Checked<std::string, 1, TESSALY_MAX_QUESTIONS> TopicLinks;
  int RosterFirst = 1, RosterSelected = 1, RosterRow = 4, RosterColumn = 7;
  std::string RosterHighlight;  // the highlighted name as last printed
  // The roster of the gradebook, and the student who takes the test.
  int StudentCount = 0;
  Checked<std::string, 1, TESSALY_MAX_STUDENTS> StudentNames;
  Checked<std::string, 1, TESSALY_MAX_STUDENTS> StudentIds;
  std::string RecordedName, RecordedId;
  // Reference view and rejoinders.
  int ReferenceType = 5, ReferenceRowLimit = 19, ReferenceTopBlock = 1, ReferenceTopLine = 1;
  int ReferenceShortPromptRows = 0;
  int HasRejoinders = 0;
  int RejoinderFirst = 0;  // the first rejoinder line of block 12, 0 when none
  // The rejoinder window while it is open: the range of block 12 shown, the
  // line at its top, its height and its bottom row.
  int RangeFirst = 0, RangeLast = 0, WindowTop = 0, WindowHeight = 0, WindowBase = 21;
  bool RationaleShown = false;  // the review's rationale toggle

  // Question-loop state.
  int CurrentQuestion = 0;
  int QuestionCount = 0;
  int AnsweredCount = 0;
  int HighestShown = 0;
  int Step = 0;  // the move to make when the current question is left
  int MoveFound = 0;
  int ExamQuestionCount = 0;
  int MainQuestionCount = 0;
  int SubtestCount = 0;
  int AbandonFlag = 0;
  std::string LastReference;
  int MatchFirst = 0, MatchLast = 0, MatchShown = 0;
  int CorrectCount = 0, TopicCount = 0;
  int MainCorrectCount = 0, MainTopicCount = 0;
  int InstructionsShown = 0;
  int AnsweredPromptShown = 0;
  Checked<std::string, 1, TESSALY_MAX_QUESTIONS> MatchPremises;
  Checked<std::string, 1, TESSALY_MAX_QUESTIONS> MatchTexts;
  Checked<char, 1, TESSALY_MAX_QUESTIONS> MatchHome;  // the home letter of the match at each place
  std::string key;
  std::vector<std::pair<std::string, std::string>> ReferenceLines;

  // Results screen: the first topic of the page shown; review's first entry.
  int TopicPageFirst = 1;
  int ReviewFirstEntry = 0;

  // Display state.
  int TopBlock = 1, TopLine = 1;
  int RowLimit = 19;
  int DisplayRow = 4;
  int ClearFrom = 4, ClearTo = 1;
  int ShortPromptRows = 0;
  int AnswerRow = 4, AnswerColumn = 4;
  int FieldWidth = 0, FieldHeight = 0;
  int MoreBelow = 0;
  char LastLetter = 'A';

  // The one-line editor's text and length.
  std::string EditText;

  // The number of the last step passed.
  int step = 0;

 private:
  void at(int number);
  Go go(Go where);

  // Start-up and session (session.cpp, colours.cpp).
  Go ProgramStart();
  void ReadDefaults();
  void ReadDefaultLines(class DosTextFile& file);
  void ChooseBackgroundColor();
  void DrawColorBox();
  Go BeginSession();
  Go ShowTitleScreen();
  void DrawTitleArtwork();
  int PickExam(std::string& name);
  Go ChooseExam();
  void EndSessionPrompt();
  void KillVariableFiles();

  // Exam opening (examopen.cpp).
  Go OpenExam();
  void DrawTestFrame();
  void ShowFrameTitle();
  Go LoadExamTable();
  Go CountSubtestQuestions();
  Go ShowInstructions(int n);
  void StripParagraphMarks();
  Go AwaitStartKey();
  Go StartTest();
  void ShowAnsweredCounter();
  void ShowCounter(const char* label, int count);

  // Question loop (questionloop.cpp, answerkeys.cpp, navigation.cpp).
  Go ShowCurrentQuestion();
  Go PromptForAnswer();
  void LoadQuestion();
  void QuickLoadQuestion();
  void LoadReference(const std::string& name);
  Go AwaitAnswerKey(bool flush);
  Go DispatchAnswerKey();
  Go MoveKey(int scan);
  bool LetterAllowed(char letter);
  Go StoreAnswer(char letter);
  Go EchoAnswer();
  Go AfterAnswer(bool jumped);
  Go EditTypedAnswer();
  Go DispatchEditorKey();
  Go AnsweredSoFarPrompt();
  Go EscapeFromTest();
  void JumpToQuestion();
  void NextUnanswered();
  void PrevUnanswered();
  void SeekUnanswered(int direction);
  void FindNextIncorrect();
  void FindPrevIncorrect();
  void SeekIncorrect(int direction);
  bool MoveCondition();

  // One-line editor (editline.cpp).
  void EditLine();
  void EditLineContinue();
  bool EditCharacter(char c);
  void DrawEntryBox();

  // Display (display.cpp, scroll.cpp, prompts.cpp, bars.cpp).
  void SetTypeLayout();
  void ShowQuestionText();
  std::string LinePrefix(int block, int line);
  void ShowDownMarker();
  void HandleScrollKey(const std::string& scroll_key);
  void ScrollQuestionText(int scan);
  bool ScrollMove(int scan);
  void RedrawAfterScroll();
  void ScrollDownOneLine();
  void ScrollUpOneLine();
  void MultipleChoicePrompt(bool from_first_step = true);
  void TrueFalsePrompt(bool from_first_step = true);
  void LetterPromptEnd(const std::string& prompt);
  void ShortAnswerPrompt(bool from_first_step = true);
  void StartPrompt();
  void ShowGivenAnswer();
  void RecordTopic();
  void ClearQuestionArea();
  void EraseCommandHint();
  void ClearPromptRows();
  void ClearEdgeRows();
  void ShowTestCommandBar();
  void ShowReviewCommandBar();
  void ShowReferenceViewBar();
  void ShowRejoinderBar();
  void ResetQuestionScreen();
  void FlushKeyboard();
  bool ReferenceHeld();

  // Error handling (errors.cpp).
  ErrorDecision MainErrorHandler(int error_number);
  void DefaultsDialog();
  void ShowGenericError(int error_number, int failed_step);
  void RestartAfterError();
  void WaitForEnter();

  // Grading and the results graphs (grading.cpp, results.cpp, graphs.cpp).
  Go GradeTest();
  void CountCorrectAnswers();
  void TallyTopics();
  void LinkSubtests();
  void AddTopicToList();
  void ResumeTestPrompt();
  Go ShowResults();
  Go ShowGraphs();
  Go ResultsKeys();
  void BackToMainTest();
  void PageTopics(int scan);
  void ShowTopicPage();
  void TopicLabelsAndBars();
  void ClearTopicGraph();
  void DrawGraphFrame(int top, int left, int width);
  void DrawGraphBar(float fraction, int column);
  void WrapTopicLabel(const std::string& text, int row, int column);

  // The result file (resultfile.cpp).
  bool WriteResultRecord();

  // The student roster and the ID check (roster.cpp, rosterpage.cpp).
  void LoadRoster();
  void ReadRoster();
  void StudentRoster();
  bool RosterKey(int scan);
  void TurnRosterPage(int first);
  void ShowRosterPage();
  void HighlightStudent();
  void ShowRosterHelp();
  std::string CheckStudentId();

  // Review (review.cpp).
  Go ReviewTest();
  Go ReviewMove();
  Go ReviewKeys(bool flush);
  Go DispatchReviewKey();
  bool ReviewRationale();
  void ShowReviewPrompt();
  void GetCorrectAnswer();
  void ShowCorrectAnswer();

  // Matching sections (matching.cpp).
  Go AssembleMatching();
  void ShuffleMatches(int n);
  bool SectionLettersKnown();
  void PlaceMatchesByLetters(int n);
  Go ShowMatching();
  void DrawMatching();

  // Rejoinders and the reference view (rationale.cpp, reference.cpp).
  void FindRejoinders();
  void ShowRationale();
  void FindRejoinderForAnswer();
  void DrawRationaleBox();
  void ShowRationaleLines();
  void RationaleWindowLoop();
  void CloseRationaleWindow();
  void LookAtReference();
  void ReferenceViewKeys();
  void ExchangeDisplayValues();
  void ClearQuestionVariables();
  void ClearLocalVariables();
  void EvaluateVariables();

  // Screen helpers (screenio.cpp).
  void normal();
  void highlight();
  void inverse();
  void put(int row, int col, const std::string& text);
  void blank(int row, int col, int count);
  void cap(const std::string& key_cap, const std::string& label);
  bool enter_or_esc();
  void enter_only();

  // The current question's text and fields (question.cpp).
  int qtype();
  void SetQuestionType(int type);
  int BlockLength(int block);
  void ReplaceLine(int block, int line, const std::string& text, const std::string& attrs);
  int ExamCounts(int& flagged);
  void ExamTable();
  void ExamFileRecord();
  void ExamQuestion(int record);
  int ExamFindReference(const std::string& name);
  void ExamReference(int record);
  std::string line_text(int block, int line);
  std::string line_attr(int block, int line);
  std::string refer();
  void ClearReferName();
  std::string topic();
  void FetchBlock(int block, std::vector<std::pair<std::string, std::string>>& lines, std::size_t most);
  void LoadBlockFromArrays(int block, const std::vector<std::pair<std::string, std::string>>& lines);

  std::string CorrectAnswer;  // set by GetCorrectAnswer
};

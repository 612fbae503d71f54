// The program's flow: each step point hands over to the next, and every
// run-time error goes to the main error handler, which resumes at step 100.
#include <memory>

#include "library/question.h"
#include "tessaly/tessaly.h"

// Drives the program as a chain of step points. tessaly_run builds the state object and calls run,
// which hands a Go value to go; the method called for it returns the next value. The loop has no
// normal exit: a RunError is absorbed inside it, while the exit, restart and trap exceptions pass
// out to tessaly_run, which starts again or returns a code.
std::function<void(int)> tessaly_step_probe;

void Tessaly::at(int number) {
  step = number;
  if (tessaly_step_probe) tessaly_step_probe(number);
}

Go Tessaly::go(Go where) {
  switch (where) {
    case Go::ProgramStart: return ProgramStart();
    case Go::BeginSession: return BeginSession();
    case Go::ShowTitleScreen: return ShowTitleScreen();
    case Go::ChooseExam: return ChooseExam();
    case Go::OpenExam: return OpenExam();
    case Go::AwaitStartKey: return AwaitStartKey();
    case Go::StartTest: return StartTest();
    case Go::ShowCurrentQuestion: return ShowCurrentQuestion();
    case Go::PromptForAnswer: return PromptForAnswer();
    case Go::AwaitAnswerKey: return AwaitAnswerKey(true);
    case Go::WaitAnswerKey: return AwaitAnswerKey(false);
    case Go::EchoAnswer: return EchoAnswer();
    case Go::AfterAnswer: return AfterAnswer(false);
    case Go::AfterJump: return AfterAnswer(true);
    case Go::EditTypedAnswer: return EditTypedAnswer();
    case Go::AnsweredSoFarPrompt: return AnsweredSoFarPrompt();
    case Go::EscapeFromTest: return EscapeFromTest();
    case Go::GradeTest: return GradeTest();
    case Go::ShowResults: return ShowResults();
    case Go::ShowGraphs: return ShowGraphs();
    case Go::ResultsKeys: return ResultsKeys();
    case Go::Review: return ReviewTest();
    case Go::ReviewMove: return ReviewMove();
    case Go::ReviewKeys: return ReviewKeys(true);
    case Go::ReviewWait: return ReviewKeys(false);
  }
  // Every Go value has a case above, so only a value outside the enumeration gets here.
  return Go::BeginSession;
}

void Tessaly::run() {
  Go where = Go::ProgramStart;
  for (;;) {
    try {
      where = go(where);
    } catch (const RunError& e) {
      // The returned decision is ignored here; retries are made by catches nearer the failing
      // step, as in LoadRoster and ReadDefaults.
      MainErrorHandler(e.number);
      where = Go::BeginSession;
    }
  }
}

int tessaly_run() {
  for (;;) {
    // Destroyed at the end of each pass, so a restart carries over nothing held in the object.
    auto program = std::make_unique<Tessaly>();
    try {
      program->run();
    } catch (const TessalyRestart&) {
      continue;
    } catch (const TessalyExit&) {
      return 0;
    } catch (const QuestionTrapEnd&) {
      return 1;  // the question procedures' trap has shown its message
    } catch (const EquationTrapEnd&) {
      return 1;  // so has the formula engine's
    }
  }
}

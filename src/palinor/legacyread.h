// Turning a decoded older record into the current question.
#pragma once

#include "palinor/legacyfile.h"
#include "palinor/topics.h"

// Sets the topic, difficulty, correct answer and reference of the current
// question and appends each block's re-cut lines (attribute bytes 0). The
// question has been cleared; its type is the caller's.
void legacy_fill_question(const LegacyKind& kind, const LegacyRecord& record, const TopicsTable& topics);

// Small gradebooks for whole runs of the test-taking program, in the layout
// the roster importer writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Student {
  std::string name, id;
};

// The gradebook's text; count stands in for the number of students on its
// second line when it is given.
std::string gradebook(const std::vector<Student>& students, std::optional<int> count = std::nullopt);
// Students named "Student 1" to "Student n", without numbers.
std::vector<Student> numbered(int n);

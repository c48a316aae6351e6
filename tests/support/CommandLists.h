// Command lists made up by the tests. In a synthetic list entry N is "<N>",
// but for the separator (39, ",") and the terminator (40, ";"), so the bytes
// of a plot file name the entries that were written and their values.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// String lists by list ID, each list's entries from 1 on.
using KorvStringLists = std::map<int, std::vector<std::string>>;

// The text of entry `n` (1-based) of a synthetic list.
std::string korvSyntheticEntry(int n);
// A synthetic list of `count` entries.
std::vector<std::string> korvSyntheticList(int count = 64);
// The synthetic list as the command list of every emulation.
KorvStringLists korvSyntheticLists();

// Makes `lists` the host's only resources, written as a resource file into a
// temporary folder that is gone again on return, and has the engine read its
// command list anew.
::testing::AssertionResult korvLoadStringLists(const KorvStringLists& lists);

// The shipped resources copied into `folder`, each empty or missing command
// entry (up to 50) given its made-up text "<N>", and loaded: every language
// then writes every command, and every row of the setup sections is live.
// For tests of the writers and of the dialog's mechanics; what a user's
// plotter gets is shown with the shipped lists.
::testing::AssertionResult korvLoadFilledCommandLists(const std::filesystem::path& folder);

// The folder the program works in: the one it was started in, another one
// given on the command line, or the per-user folder, which is filled from
// the installed data on first use.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bronquel {

// Makes `folder` the working folder; false with a one-line reason.
bool EnterFolder(const std::string& folder, std::string& error);

// The per-user folder: $XDG_DATA_HOME/bronquel when that is an absolute
// path, else $HOME/.local/share/bronquel; nothing when neither will do.
std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home);

// The installed data, found beside the running program (BIN/../share/bronquel
// in the installed tree), so that a tree moved elsewhere still finds its own.
std::filesystem::path InstalledDataFolder();

// The one line for standard error when STARS.DAT cannot be opened in
// `folder`: how --user gets the star data from `installedData`, or, when
// `folder` is the per-user folder already, that it gets it only when missing.
std::string StarFileHint(const std::filesystem::path& folder, bool userFolder,
                         const std::filesystem::path& installedData);

// The files the per-user folder is given from the installed data.
extern const std::vector<std::string> kUserFolderFiles;

// Creates `folder` and the missing folders above it (private to the user),
// then copies each of `names` from `source` that `folder` lacks. A file
// already there, even a broken link, is never replaced. False with a
// reason when the folder cannot be had; a file that cannot be copied adds a
// line to `warnings` and the rest go on.
bool FillUserFolder(const std::filesystem::path& folder, const std::filesystem::path& source,
                    std::span<const std::string> names, std::vector<std::string>& warnings,
                    std::string& error);

// The per-user folder made and filled when needed (FillUserFolder from the
// installed data), then entered; false with a reason when it cannot be.
bool EnterUserFolder(std::vector<std::string>& warnings, std::string& error);

// Where a command line chose to work: the per-user folder (--user), or each
// of `folders` in order (-C DIR), as make -C and git -C do.
struct FolderChoice {
  bool user = false;
  std::vector<std::string> folders;
};

// -C and --user exclude each other: false with `error` when both are given.
bool CheckFolderChoice(const FolderChoice& choice, std::string& error);

// Enters the chosen folder; the per-user one is made and filled first. A
// file it could not be given, and the reason when a folder cannot be
// entered, are each a line on standard error after "PROGRAM: ". False when
// a folder cannot be entered.
bool EnterChosenFolder(std::string_view program, const FolderChoice& choice);

}  // namespace bronquel

#pragma once
// The per-user folders. On Linux the application-data folder is
// $XDG_DATA_HOME (default ~/.local/share) and the documents folder is the XDG
// documents folder ($XDG_DOCUMENTS_DIR, else the one user-dirs.dirs names,
// else ~/Documents). Tests point XDG_DATA_HOME and XDG_DOCUMENTS_DIR at a
// temporary folder and call ClearAppFolders().

#include <string>
#include <string_view>

namespace foundation {

// Run once: fills the cached data folder (application data / maker /
// product /) and project folder (documents / product / sub-folder /) and
// creates both. Does nothing when a cached folder is already set.
void InitAppFolders(std::string_view maker, std::string_view product,
                    std::string_view project_sub_folder);
// The cached data folder with a trailing "/"; before InitAppFolders it is
// computed for Velmora, Corvexa without creating anything.
std::string GetAppDataFolder();
// The cached project folder with a trailing "/" ("" before InitAppFolders or
// when there is no documents folder).
std::string GetAppProjectFolder();
// Forgets the cached folders (tests).
void ClearAppFolders();

// The user's application-data folder with a trailing "/" ("" when unknown).
std::string GetUserDataHome();
// The user's documents folder with a trailing "/" ("" when unknown).
std::string GetUserDocumentsFolder();

// documents / product / sub_folder / (sub_folder may hold "\" or "/"),
// created; "" when the system knows no documents folder. The maker is not
// part of the documents path.
std::string ForceDocumentsSubFolder(std::string_view maker, std::string_view product,
                                    std::string_view sub_folder);

}  // namespace foundation

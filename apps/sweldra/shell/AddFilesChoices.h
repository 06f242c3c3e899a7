#pragma once

struct AddFilesSetup;

namespace Tvl::Sweldra {
struct GeneralSettings;
}

// The add-files wizard's remembered choices (folder, options, coordinate system) as the
// general settings record keeps them from one run of the program to the next.
namespace AddFilesChoices {

// Files, project and raw processing are no part of the record and stay as they are.
void take(const Tvl::Sweldra::GeneralSettings &general, AddFilesSetup &choices);
// A user-defined ASCII format is stored only when one was chosen.
void store(const AddFilesSetup &choices, Tvl::Sweldra::GeneralSettings &general);

} // namespace AddFilesChoices

// Filled in with its subsystem.
namespace jwkeys {}

// Filled in with its part of TJGdata.
namespace jwkeys {}

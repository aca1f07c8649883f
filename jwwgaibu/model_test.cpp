// Filled in with the data model.

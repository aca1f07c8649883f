# The Windows program jwkeys.exe arrives here.

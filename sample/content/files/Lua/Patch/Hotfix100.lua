-- The fixes that shipped with version 1.0.0. Version 1.0.1 carries them in its own scripts and drops this file.
return {version = 100, fixes = {"login button sound"}}

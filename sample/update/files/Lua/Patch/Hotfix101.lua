-- The fixes of version 1.0.1, which the update brings.
return {version = 101, fixes = {"login button sound", "wording of the login notice"}}

-- What the player sees of the content's version. The update server's copy of this file is newer.
return {text = "1.0.1", code = 101}

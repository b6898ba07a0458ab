namespace App { extern const bool portableBuild = false; }

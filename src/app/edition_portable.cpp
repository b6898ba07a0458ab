namespace App { extern const bool portableBuild = true; }

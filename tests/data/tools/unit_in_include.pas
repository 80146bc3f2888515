{ A unit whose whole text, heading too, comes from an include file. }
{$I routine_bodies.pas}

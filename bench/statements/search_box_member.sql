-- A member number typed in the search box (SearchText): the member is looked up, and the record
-- screen opens (TSearchUI, TMember::OpenByNumber).
SELECT * FROM Members WHERE MemNum = :memNum LIMIT 1;

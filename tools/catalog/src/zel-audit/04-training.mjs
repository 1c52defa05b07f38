export default {
  code: 'TRAINING',
  nameVi: 'Hồ sơ đào tạo',
  nameEn: 'Training records',
  groups: [
    {
      label: 'Đối tượng huấn luyện ATVSLĐ',
      items: [
        ['Kế hoạch huấn luyện ATVSLĐ năm được lập cho đủ sáu nhóm đối tượng', 'The annual OSH training plan covers all six training groups'],
        ['Người quản lý phụ trách ATVSLĐ (nhóm 1) có giấy chứng nhận huấn luyện còn hiệu lực', 'Managers in charge of OSH (group 1) hold a valid training certificate'],
        ['Người làm công tác ATVSLĐ (nhóm 2) có giấy chứng nhận huấn luyện còn hiệu lực', 'OSH staff (group 2) hold a valid training certificate'],
        ['Người làm công việc có yêu cầu nghiêm ngặt (nhóm 3) được huấn luyện và cấp thẻ an toàn', 'Workers doing jobs with strict OSH requirements (group 3) are trained and hold safety cards'],
        ['Người lao động nhóm 4 được huấn luyện định kỳ hằng năm', 'Group 4 workers receive refresher training every year'],
        ['Người làm công tác y tế (nhóm 5) được huấn luyện về vệ sinh lao động', 'Health staff (group 5) are trained in occupational hygiene'],
        ['An toàn, vệ sinh viên (nhóm 6) được huấn luyện bổ sung kỹ năng, phương pháp hoạt động', 'Safety representatives (group 6) receive additional training in skills and working methods'],
      ],
    },
    {
      label: 'Tổ chức và hồ sơ huấn luyện',
      items: [
        ['Người lao động mới và người chuyển việc được huấn luyện trước khi bố trí làm việc', 'New hires and transferred workers are trained before they start the job'],
        ['Huấn luyện do tổ chức huấn luyện đủ điều kiện thực hiện, hoặc doanh nghiệp tự huấn luyện khi đáp ứng điều kiện', 'Training is given by a qualified training provider, or in-house when the company meets the conditions'],
        ['Sổ theo dõi, danh sách học viên, đề kiểm tra và kết quả sát hạch được lưu đầy đủ', 'Training logs, attendance lists, test papers and results are kept complete'],
      ],
    },
  ],
};
